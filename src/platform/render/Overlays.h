#pragma once
// The 2D layers drawn over the 3D scene each frame, in the order they were added (the UI adds
// its DrawList2D once; the list fills itself when the renderer brings it up to date, right
// before drawing). A list must be removed before it is destroyed.
#include <algorithm>
#include <vector>

#include "platform/render/DrawList2D.h"

namespace rt {

class Overlays {
public:
    static Overlays& Current() {
        static Overlays overlays;
        return overlays;
    }
    void Add(const DrawList2D* list) {
        if (list && std::find(lists_.begin(), lists_.end(), list) == lists_.end()) lists_.push_back(list);
    }
    void Remove(const DrawList2D* list) {
        lists_.erase(std::remove(lists_.begin(), lists_.end(), list), lists_.end());
    }
    const std::vector<const DrawList2D*>& Lists() const { return lists_; }

private:
    std::vector<const DrawList2D*> lists_;
};

}  // namespace rt
