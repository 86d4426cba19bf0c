/*
 * Keeps a small set of disjoint rectangles by merging on every insertion. Adding repeats until the
 * rectangle touches no stored one and finds a free slot; each repeat takes one stored rectangle
 * out, so it ends. Bounds and Area just walk the result.
 */
#include "platform/render/DirtyRegion.h"

namespace rt {
namespace {
// Strict comparisons: rectangles that only share an edge, one ending at x = 10 and one starting
// there, stay apart.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
}  // namespace

void DirtyRegion::Add(const PixelRect& added) {
    if (added.Empty()) return;
    PixelRect rect = added;
    for (;;) {
        // Swallow every rectangle the new one overlaps; the union may reach others, so go on.
        bool merged = false;
        for (int i = 0; i < count_; ++i) {
            PixelRect& r = rects_[static_cast<size_t>(i)];
            if (!Overlap(r, rect)) continue;
            rect = rect.Union(r);
            // The last rectangle fills the hole, so the stored order is not kept.
            r = rects_[static_cast<size_t>(--count_)];
            merged = true;
            break;
        }
        if (merged) continue;
        if (count_ < kCapacity) {
            rects_[static_cast<size_t>(count_++)] = rect;
            return;
        }
        // Full: it joins the rectangle whose union with it grows least, and the union goes in again.
        int best = 0;
        long long bestGrowth = 0;
        for (int i = 0; i < count_; ++i) {
            const PixelRect& r = rects_[static_cast<size_t>(i)];
            // The pixels the union takes in that neither covers: 10 x 10 squares at x 0 and x 20
            // give 300 - 100 - 100 = 100.
            const long long growth = r.Union(rect).Area() - r.Area() - rect.Area();
            if (i == 0 || growth < bestGrowth) {
                bestGrowth = growth;
                best = i;
            }
        }
        rect = rect.Union(rects_[static_cast<size_t>(best)]);
        rects_[static_cast<size_t>(best)] = rects_[static_cast<size_t>(--count_)];
    }
}

void DirtyRegion::Add(const DirtyRegion& other) {
    for (int i = 0; i < other.count_; ++i)
        Add(other.rects_[static_cast<size_t>(i)]);
}

PixelRect DirtyRegion::Bounds() const {
    PixelRect all;
    for (int i = 0; i < count_; ++i)
        all = all.Union(rects_[static_cast<size_t>(i)]);
    return all;
}

long long DirtyRegion::Area() const {
    long long area = 0;
    for (int i = 0; i < count_; ++i)
        area += rects_[static_cast<size_t>(i)].Area();
    // A plain sum is enough because the stored rectangles are disjoint.
    return area;
}

}  // namespace rt
