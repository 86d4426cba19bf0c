#pragma once
// What a component implements to be dragged (scroll views). Found like a PointerHandler, from the
// element under the finger up through its parents. A press under a drag handler becomes a drag
// once the finger has moved the UI's drag threshold from where it went down; the element that got
// the press then gets its up event and no click.
#include "platform/ui/PointerEvent.h"

namespace rt {

class DragHandler {
public:
    DragHandler() = default;
    DragHandler(const DragHandler&) = delete;
    DragHandler& operator=(const DragHandler&) = delete;
    virtual ~DragHandler();

    // A finger went down that may become a drag (a scroll view stops its glide here).
    virtual void OnInitializePotentialDrag(const PointerEvent& event) {}
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
    virtual bool ReceivesDrag() const { return true; }
};

}  // namespace rt
