/*
 * Compares this frame's world description and flattened UI quads with copies kept from the
 * previous call, and collects the differing rectangles in two dirty regions. Update drives it: it
 * either marks everything or compares item by item, then makes this frame the reference for the
 * next. Both comparisons go through AddUnmatched, which pairs items by their place in the list, so
 * drawing order counts as part of the picture.
 */
#include "platform/render/FrameChanges.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace rt {
namespace {
// Filtering and the rasteriser's edge rules reach a pixel past a quad's corners.
constexpr int kEdgePixels = 1;

// The unmatched middle of two lists that share a start and an end: what is drawn the same at
// both ends is left out. `same(i, j)` compares item i of the old list with item j of the new.
template <class Same, class AddOld, class AddNew>
void AddUnmatched(size_t oldCount, size_t newCount, Same same, AddOld addOld, AddNew addNew) {
    // Equal counts are paired index by index, so two changes far apart in the list do not drag in
    // the unchanged items between them.
    if (oldCount == newCount) {
        for (size_t i = 0; i < newCount; ++i) {
            if (same(i, i)) continue;
            addOld(i);
            addNew(i);
        }
        return;
    }
    // With old A B C D and new A X B C D, head is 1 and tail is 3: no old item is left over and
    // only X is added.
    const size_t shorter = std::min(oldCount, newCount);
    size_t head = 0;
    while (head < shorter && same(head, head))
        ++head;
    size_t tail = 0;
    // Stopping at shorter - head keeps the tail from counting an item the head already took: A A
    // against A A A gives head 2, tail 0, and one A added.
    while (tail < shorter - head && same(oldCount - 1 - tail, newCount - 1 - tail))
        ++tail;
    for (size_t i = head; i < oldCount - tail; ++i)
        addOld(i);
    for (size_t i = head; i < newCount - tail; ++i)
        addNew(i);
}
}  // namespace

FrameChanges::FrameChanges() {
    last_.reserve(kReservedQuads);
    next_.reserve(kReservedQuads);
}

bool FrameChanges::Same(const QuadKey& a, const QuadKey& b) {
    const Quad2D& p = a.quad;
    const Quad2D& q = b.quad;
    for (int i = 0; i < 4; ++i)
        if (p.corners[i] != q.corners[i]) return false;
    // The version tells apart two states of one texture object, whose pointer stays the same.
    return p.texture == q.texture && a.textureVersion == b.textureVersion && p.color == q.color &&
           p.uvMin == q.uvMin && p.uvMax == q.uvMax && p.clipMin == q.clipMin && p.clipMax == q.clipMax;
}

PixelRect FrameChanges::Bounds(const Quad2D& q) {
    glm::vec2 lo = q.corners[0], hi = q.corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, q.corners[i]);
        hi = glm::max(hi, q.corners[i]);
    }
    // Far off or not a number: everywhere (the caller keeps it inside the window).
    constexpr float kFar = 1e7f;
    constexpr int kEverywhere = 1 << 28;
    // Written as a negation so that a NaN in lo or hi, which fails every comparison, also lands
    // here and never reaches the casts to int. The limits leave room to spare: even their width, 1
    // << 29, fits an int.
    if (!(lo.x > -kFar && lo.y > -kFar && hi.x < kFar && hi.y < kFar))
        return {-kEverywhere, -kEverywhere, kEverywhere, kEverywhere};
    // Rounds outward before adding the margin: x from 10.2 to 20.5 becomes 9 to 22.
    PixelRect r{
        static_cast<int>(std::floor(lo.x)) - kEdgePixels, static_cast<int>(std::floor(lo.y)) - kEdgePixels,
        static_cast<int>(std::ceil(hi.x)) + kEdgePixels, static_cast<int>(std::ceil(hi.y)) + kEdgePixels};
    // The clip is applied after the margin, so the margin cannot reach past the clip rectangle's
    // own outward-rounded edges.
    if (q.clipMax.x > q.clipMin.x && q.clipMax.y > q.clipMin.y)
        r = r.Intersect({static_cast<int>(std::floor(q.clipMin.x)), static_cast<int>(std::floor(q.clipMin.y)),
                         static_cast<int>(std::ceil(q.clipMax.x)), static_cast<int>(std::ceil(q.clipMax.y))});
    return r;
}

void FrameChanges::WorldChanges(const PixelRect& view, const WorldPicture& world, DirtyRegion& out) const {
    if (!world.SameGlobal(lastWorld_)) {
        out.Add(view);
        return;
    }
    const auto& before = lastWorld_.Parts();
    const auto& now = world.Parts();
    AddUnmatched(
        before.size(), now.size(), [&](size_t i, size_t j) { return lastWorld_.SamePart(i, world, j); },
        [&](size_t i) { out.Add(before[i].bounds.Intersect(view)); },
        [&](size_t i) { out.Add(now[i].bounds.Intersect(view)); });
}

void FrameChanges::QuadChanges(const PixelRect& window, DirtyRegion& out) const {
    AddUnmatched(
        last_.size(), next_.size(), [&](size_t i, size_t j) { return Same(last_[i], next_[j]); },
        [&](size_t i) { out.Add(Bounds(last_[i].quad).Intersect(window)); },
        [&](size_t i) { out.Add(Bounds(next_[i].quad).Intersect(window)); });
}

FrameChanges::Changes FrameChanges::Update(int windowWidth, int windowHeight, const PixelRect& view,
                                           const WorldPicture& world,
                                           const std::vector<const DrawList2D*>& overlays) {
    const PixelRect window{0, 0, windowWidth, windowHeight};
    next_.clear();
    // The lists are read as they stand, so a list with a filler must be brought up to date before
    // this call. They are joined in overlay order, and quads gained by one list shift those of the
    // lists after it.
    for (const DrawList2D* list : overlays)
        for (const Quad2D& q : list->Quads())
            next_.push_back({q, q.texture ? q.texture->version : 0u});

    Changes changes;
    if (!valid_ || windowWidth != width_ || windowHeight != height_ || view != view_) {
        changes.all = changes.wholeWorld = true;
        changes.world.Add(view.Intersect(window));
        changes.ui.Add(window);
    } else {
        // These comparisons must come before lastWorld_ and last_ are replaced below, or the frame
        // would be compared with itself.
        changes.wholeWorld = !world.SameGlobal(lastWorld_);
        WorldChanges(view.Intersect(window), world, changes.world);
        QuadChanges(window, changes.ui);
    }

    valid_ = true;
    width_ = windowWidth;
    height_ = windowHeight;
    view_ = view;
    lastWorld_ = world;
    // Swapping keeps both buffers' storage: the old list becomes the scratch space that the next
    // call clears and refills.
    std::swap(last_, next_);
    return changes;
}

}  // namespace rt
