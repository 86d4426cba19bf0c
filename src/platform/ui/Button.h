#pragma once
// A button: callbacks for press, release, exit and click, all for an interactable button only.
// A click runs onClick and then the handler a scene file bound by name (onClickHandler). A button
// that was pressed still reports its release and exit after it stopped being interactable, so
// whoever tracks a held finger is never left thinking it is still down.
#include "platform/core/InplaceFunction.h"
#include "platform/scene/BoundHandler.h"
#include "platform/ui/Selectable.h"

namespace rt {

class Button : public Selectable {
public:
    InplaceFunction<void()> onClick;
    BoundHandler onClickHandler;
    InplaceFunction<void()> onPress;
    InplaceFunction<void()> onRelease;
    InplaceFunction<void()> onExit;

    // Clicks the button from code, as a tap would (does nothing when it is not interactable).
    void Click();
    int ClickCount() const { return clickCount_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    int clickCount_ = 0;
};

}  // namespace rt
