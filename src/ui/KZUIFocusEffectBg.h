#pragma once
// A highlight behind an icon or button that draws the eye: a "Rotate" image spinning and pulsing
// in opacity, and a "Scale" object breathing in size. The defaults may be changed per object in
// the scene.
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
class UiImage;
}  // namespace rt

class KZUIFocusEffectBg : public rt::Behaviour {
public:
    // The children, found on start.
    rt::Node* rotObj = nullptr;
    rt::UiImage* rotImg = nullptr;
    glm::vec4 rotColor{1.0f};
    rt::Node* scaleObj = nullptr;

    float rotateDuration = 6.0f;       // one full turn, seconds
    float rotateAlphaDuration = 1.0f;  // one swing of the opacity, seconds
    float minRotateAlpha = 0.25f;
    float maxRotateAlpha = 1.0f;
    float scaleDuration = 2.0f;  // one swing of the size, seconds
    float scaleSizeMin = 0.7f;
    float scaleSizeMax = 1.3f;

    void Start() override { FindChildren(); }
    void Show();
    void Hide();

private:
    // Runs once, on start or on the first Show, whichever comes first.
    void FindChildren();
    void CancelChildTweens();

    bool childrenFound = false;
};
