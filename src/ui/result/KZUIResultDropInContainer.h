#pragma once
// What the two button rows of the result screen share (the continue offer of the endless mode
// and the stage menu): the row drops into place while it fades in, its buttons fade in one
// after another, and it takes no touches while it is hidden, so a tap during the screen's
// fade-out (or on a result screen without the row) cannot act a second time.
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

namespace rt {
class CanvasGroup;
}  // namespace rt

class KZUIResultDropInContainer : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 0.3f;

    rt::CanvasGroup* canvasGroup = nullptr;

protected:
    // Takes the row's opacity group and turns it transparent and untouchable. `what` names the
    // row in the error line of a missing group.
    void CreateGroup(const char* what);
    // Opacity 0 -> 1 and scale (1.1, 2, 1) -> 1 over 0.3 s (easeOutBack); touches from now on.
    void DropIn();
    // Cancels the drop-in; transparent and untouchable.
    void LiftOut();

    // The component T of the child `name`, or null with an error line naming what is missing.
    template <class T>
    T* FindChild(const char* name, const char* type, const char* what) {
        rt::Node* child = GetNode()->Find(name);
        T* component = child != nullptr ? child->GetComponent<T>() : nullptr;
        if (component == nullptr)
            rt::Log::Error(GetNode()->Path() + ": the " + what + " has no child \"" + name + "\" with a " +
                           type);
        return component;
    }

private:
    void SetShown(float alpha, bool interactable);
};
