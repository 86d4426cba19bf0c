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
    // A touch area that takes fingers already held: a finger that went down on something else
    // (an overlay since closed, a blocker, a handler since gone) is handed to this one, with a
    // "down", as soon as this element is the one under it. The play screen's halves say yes, so a
    // hold begun while a card covered them counts once the card is gone. A finger that went down
    // on such an area stays with it (sliding onto the other half is not a press there).
    virtual bool TakesHeldFingers() const { return false; }
};

}  // namespace rt
