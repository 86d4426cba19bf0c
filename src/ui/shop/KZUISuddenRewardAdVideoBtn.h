#pragma once
// The sudden offer's watch button. It blinks (the button and its icon and text swap colours
// every 0.6 s) until it is tapped; then its cover "Fg" stays up for the rest of the showing, so
// the offer is taken once and a second tap only warns.
#include <glm/vec4.hpp>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
class Text;
class UiImage;
}  // namespace rt

class KZUISuddenRewardAdVideoBtn : public rt::Behaviour {
public:
    static constexpr float FocusSwapSeconds = 0.6f;

    rt::Node* fgGameObj = nullptr;   // child "Fg": marks the button as used
    rt::UiImage* btnImg = nullptr;   // its own image
    rt::UiImage* iconImg = nullptr;  // child "Icon"
    rt::Text* text = nullptr;        // child "Text"

    void Create();
    // Uncovered, blinking.
    void Show();
    void Hide();
    void OnClick();

    bool IsCovered() const;
    bool IsBlinking() const;

private:
    rt::Routine EnuFocus();
    void StopFocus();

    // The colours of the scene, so every showing starts from them and not from a swap.
    glm::vec4 btnColor{1.0f};
    glm::vec4 iconColor{1.0f};
    bool created = false;
};
