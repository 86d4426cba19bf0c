/*
 * Layout works in two passes over the children: the first counts those that take a cell, which
 * settles the columns, rows and block size, and the second places them. Between the passes the
 * grid's own rectangle may be resized, and the block is then aligned in the result.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {

GridLayoutGroup::~GridLayoutGroup() {
    UiNodeParts::Remove(GetNode(), this);
}

void GridLayoutGroup::OnAttached() {
    UiNodeParts::Add(GetNode(), this);
}

void GridLayoutGroup::Layout() {
    Node* node = GetNode();
    RectTransform* own = node ? UiNodeParts::RectOf(node) : nullptr;
    if (own == nullptr) return;

    int count = 0;
    for (int i = 0; i < node->ChildCount(); ++i) {
        const Node* child = node->Child(i);
        // Must match the skip test in the placing loop, or the row count would not fit the cells
        // placed.
        if (child->ActiveSelf() && UiNodeParts::RectOf(child)) ++count;
    }
    const glm::vec2 step = cellSize + spacing;
    const int fixed = std::max(1, constraintCount);
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (count + fixed - 1) / fixed);
    } else {
        const float width = own->Width() - padding.x - padding.y;
        // The last column has no spacing after it, so one spacing is added to the width: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding
        // from losing a column that just fits. A step of zero or less cannot be divided by, so
        // everything goes in one row.
        columns = step.x > 0.0f
                      ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step.x)))
                      : std::max(1, count);
    }
    // With fewer children than columns, only the filled columns count towards the block's width,
    // so alignment works on what is visible.
    const int usedColumns = std::clamp(count, 1, columns);
    const int rows = std::max(1, (count + columns - 1) / columns);
    columns_ = count > 0 ? usedColumns : 0;
    rows_ = count > 0 ? rows : 0;

    const glm::vec2 required{
        static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    if (fitWidth)
        own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, required.x + padding.x + padding.y);
    if (fitHeight)
        own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, required.y + padding.z + padding.w);

    // Read after the fitting above, so that alignment uses the new size.
    const glm::vec2 size = own->Size();
    // Offsets from the rectangle's top-left corner, x right and y down.
    const float startX =
        padding.x + (size.x - padding.x - padding.y - required.x) * AlignmentFractionX(childAlignment);
    const float startY =
        padding.z + (size.y - padding.z - padding.w - required.y) * AlignmentFractionFromTop(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    int index = 0;
    for (int i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->Child(i);
        RectTransform* cell = UiNodeParts::RectOf(child);
        if (!child->ActiveSelf() || cell == nullptr) continue;
        int column = index % columns;
        int row = index / columns;
        // Mirrored within the used columns, so a short last row stays against the right side.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        cell->anchorMin = cell->anchorMax = glm::vec2(0.0f, 1.0f);
        cell->sizeDelta = cellSize;
        // Anchors are at the top left with y up, hence the negated y. A 100 x 100 cell with a
        // centred pivot and zero start offsets goes to (50, -50).
        cell->anchoredPosition = {
            startX + step.x * static_cast<float>(column) + cellSize.x * cell->pivot.x,
            -(startY + step.y * static_cast<float>(row) + cellSize.y * (1.0f - cell->pivot.y))};
        ++index;
    }
}

}  // namespace rt
