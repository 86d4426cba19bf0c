#pragma once
// Opacity and input switches for a whole subtree. Alpha multiplies down the tree (a panel at 0.5
// holding an image at 0.5 draws at 0.25). interactable false makes every button and toggle below
// ignore presses (they still catch them, so nothing under them reacts); blocksRaycasts false
// lets touches pass through the subtree to what lies below. A subtree whose alpha has reached 0
// under a non-interactable group is treated as gone: it neither reacts nor blocks.
#include "platform/scene/Component.h"

namespace rt {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    CanvasGroup() = default;
    ~CanvasGroup() override;
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

protected:
    void OnAttached() override;
};

}  // namespace rt
