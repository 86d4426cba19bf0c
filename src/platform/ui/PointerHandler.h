#pragma once
// What a component implements to hear touches on its element (buttons, toggles, the play screen's
// halves). The UI sends each event to the first handler found from the topmost element under the
// finger up through its parents, so a button's label or icon passes its touches to the button.
//   down   the finger went down on the element
//   up     the finger that went down here was lifted (wherever it is now), or a scroll view
//          took the touch over as a drag
//   exit   the finger left the element while held (once each time it leaves)
//   click  the finger was lifted over the same element it went down on, without a drag
// A handler on a disabled behaviour, or one whose ReceivesPointer() says no, is passed over when
// a finger goes down. Once it has the press it hears that finger's exit and up even if its element
// is hidden meanwhile (a panel fading out under a held finger), so it is never left held.
#include "platform/ui/PointerEvent.h"

namespace rt {

class PointerHandler {
public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;
    // Tells the UI system to drop any touch still held on this handler.
    virtual ~PointerHandler();

    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}
    virtual void OnPointerClick(const PointerEvent& event) {}
    virtual bool ReceivesPointer() const { return true; }
};

}  // namespace rt
