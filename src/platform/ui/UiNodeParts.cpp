/*
 * Keeps one program-wide table from a node to its UI components, so finding them costs a single
 * hash lookup. Add makes a node's entry on first use and Remove erases it when its last part
 * leaves. The pointers are not owned, so a component must be removed before it is freed.
 */
#include "platform/ui/UiNodeParts.h"

#include <algorithm>
#include <unordered_map>

namespace rt {
namespace {

// Created at the first call, so it exists however early a component registers.
std::unordered_map<const Node*, UiNodeParts>& Table() {
    static std::unordered_map<const Node*, UiNodeParts> table;
    return table;
}

// The first component of a kind on a node counts, as a search by type would find it.
template <class T>
void SetFirst(T*& slot, T* part) {
    if (slot == nullptr) slot = part;
}

}  // namespace

const UiNodeParts* UiNodeParts::Of(const Node* node) {
    const auto& table = Table();
    const auto it = table.find(node);
    return it == table.end() ? nullptr : &it->second;
}

void UiNodeParts::Add(Node* node, RectTransform* part) {
    if (node) SetFirst(Table()[node].rect, part);
}
void UiNodeParts::Add(Node* node, Canvas* part) {
    if (node) SetFirst(Table()[node].canvas, part);
}
void UiNodeParts::Add(Node* node, CanvasGroup* part) {
    if (node) SetFirst(Table()[node].group, part);
}
void UiNodeParts::Add(Node* node, GridLayoutGroup* part) {
    if (node) SetFirst(Table()[node].grid, part);
}
void UiNodeParts::Add(Node* node, RectMask* part) {
    if (node) SetFirst(Table()[node].mask, part);
}
void UiNodeParts::Add(Node* node, Graphic* part) {
    if (node) Table()[node].graphics.push_back(part);
}

// Compares bare addresses: pass the pointer as the same class it was added as, since another base
// of the object may lie at another address.
void UiNodeParts::Remove(const Node* node, const void* part) {
    auto& table = Table();
    const auto it = table.find(node);
    if (it == table.end()) return;
    UiNodeParts& p = it->second;
    if (p.rect == part) p.rect = nullptr;
    if (p.canvas == part) p.canvas = nullptr;
    if (p.group == part) p.group = nullptr;
    if (p.grid == part) p.grid = nullptr;
    if (p.mask == part) p.mask = nullptr;
    p.graphics.erase(std::remove(p.graphics.begin(), p.graphics.end(), part), p.graphics.end());
    // Erasing drops fadeAlpha too; a later entry starts again at 1.
    if (!p.rect && !p.canvas && !p.group && !p.grid && !p.mask && p.graphics.empty()) table.erase(it);
}

bool UiNodeParts::SetFadeAlpha(const Node* node, float alpha) {
    auto& table = Table();
    const auto it = table.find(node);
    if (it == table.end()) return false;
    it->second.fadeAlpha = alpha;
    return true;
}

}  // namespace rt
