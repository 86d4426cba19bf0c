#pragma once
// The tab of one level above the stage grid, with the level's progress in percent. The selected
// tab stands a little higher (0.02 of the screen) and its progress text is opaque; the others
// sit lower with a faint text. Selecting with animation springs the tab up (easeOutBack, 0.5 s,
// on the unscaled clock).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class RectTransform;
class Text;
}  // namespace rt

class KZUIStageLevelTab : public rt::Behaviour {
public:
    static constexpr float SelectedRaise = 0.02f;
    static constexpr float MoveDuration = 0.5f;

    rt::RectTransform* rectTrans = nullptr;
    rt::Text* progressText = nullptr;  // child "Progress"
    glm::vec2 vec2UnselectedAchorMin{0.0f}, vec2UnselectedAchorMax{0.0f};
    glm::vec2 vec2SelectedAchorMin{0.0f}, vec2SelectedAchorMax{0.0f};
    glm::vec2 vec2AchorMin{0.0f}, vec2AchorMax{0.0f};
    glm::vec4 selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 unselectedColor{1.0f, 1.0f, 1.0f, 0.25f};

    int stageLevel() const { return stageLevel_; }

    void Create(int _level);
    void UpdateProgress();
    void Selected(bool withAni, float delay);
    void Unselected(bool withAni);
    void OnClick();

    // "31%" for 5 of 16: the cleared share, truncated.
    static int ProgressPercent(int cleared, int total);

private:
    void SetAnchorsY(float t);  // 0: unselected, 1: selected
    void ApplyAnchors();

    int stageLevel_ = 0;
};
