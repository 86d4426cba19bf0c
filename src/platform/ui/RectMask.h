#pragma once
// Clips everything below this node to its rectangle, in drawing and in hit testing. A scroll
// view's viewport carries one, so content scrolled out of view neither shows nor takes touches.
// A rotated mask clips to the screen-aligned box around it.
#include "platform/scene/Component.h"

namespace rt {

class RectMask : public Component {
public:
    RectMask() = default;
    ~RectMask() override;
    RectMask(const RectMask&) = delete;
    RectMask& operator=(const RectMask&) = delete;

protected:
    void OnAttached() override;
};

}  // namespace rt
