#pragma once
// The common part of buttons and toggles: the interactable switch (its own, and every
// CanvasGroup above it), the pressed state and an optional colour tint of a target graphic.
// A non-interactable one still catches touches, so nothing under it reacts, but does nothing.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace rt {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // Tinted to show the state; null: no tint. Colours multiply the graphic's own colour.
    Graphic* targetGraphic = nullptr;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Own flag, enabled, active, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    // Held down by a finger that is still over it.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    bool ReceivesPointer() const override { return enabled_; }

protected:
    void SetPressed(bool pressed);

private:
    bool enabled_ = true;
    bool pressed_ = false;
};

}  // namespace rt
