/*
 * Each pointer handler passes its event to Selectable first and then runs the button's callback,
 * while taps and clicks from code share Click.
 */
#include "platform/ui/Button.h"

namespace rt {

void Button::Click() {
    if (!IsInteractable()) return;
    ++clickCount_;
    onClick();
    onClickHandler();
}

void Button::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) onPress();
}

void Button::OnPointerUp(const PointerEvent& event) {
    // Read before the base class handles the event, because that call may change the pressed
    // state.
    const bool wasPressed = IsPressed();
    Selectable::OnPointerUp(event);
    if (wasPressed || IsInteractable()) onRelease();
}

void Button::OnPointerExit(const PointerEvent& event) {
    const bool wasPressed = IsPressed();
    Selectable::OnPointerExit(event);
    if (wasPressed || IsInteractable()) onExit();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace rt
