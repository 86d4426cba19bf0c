#pragma once
// Places the active children of its node in a grid of equal cells: cellSize, spacing between
// cells, padding inside the rectangle, filled row by row from the start corner, the whole block
// placed in the rectangle by childAlignment. The number of columns is fixed (FixedColumnCount),
// follows from a fixed number of rows (FixedRowCount), or is as many as fit the width (Flexible).
// Children get top-left anchors, the cell size and the cell's position; their own pivots are kept.
//
// The UI lays grids out before each drawing and hit test; call Layout() to see the
// positions at once (right after filling a grid in code). With fitHeight / fitWidth the grid's
// own rectangle is resized to hold all its rows / columns, as a scroll view's content needs.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Alignment.h"

namespace rt {

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    glm::vec4 padding{0.0f};  // left, right, top, bottom
    Corner startCorner = Corner::UpperLeft;
    Alignment childAlignment = Alignment::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    bool fitWidth = false;
    bool fitHeight = false;

    GridLayoutGroup() = default;
    ~GridLayoutGroup() override;
    GridLayoutGroup(const GridLayoutGroup&) = delete;
    GridLayoutGroup& operator=(const GridLayoutGroup&) = delete;

    void Layout();
    // Columns and rows of the last layout.
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

protected:
    void OnAttached() override;

private:
    int columns_ = 0;
    int rows_ = 0;
};

}  // namespace rt
