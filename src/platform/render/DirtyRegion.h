#pragma once
// The parts of the window to draw again: a few rectangles of window pixels that never overlap.
// A rectangle that overlaps others swallows them; past the capacity, the two whose union grows
// least become one. Fixed storage: adding never allocates.
#include <array>

#include "platform/render/PixelRect.h"

namespace rt {

class DirtyRegion {
public:
    static constexpr int kCapacity = 4;

    void Clear() { count_ = 0; }
    bool Empty() const { return count_ == 0; }
    int Count() const { return count_; }
    const PixelRect& operator[](int i) const { return rects_[static_cast<size_t>(i)]; }
    void Add(const PixelRect& rect);
    void Add(const DirtyRegion& other);
    // The one rectangle around them all.
    PixelRect Bounds() const;
    // Pixels covered (no pixel counts twice).
    long long Area() const;

private:
    std::array<PixelRect, kCapacity> rects_{};
    int count_ = 0;
};

}  // namespace rt
