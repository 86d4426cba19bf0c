#pragma once
// The preview of the chosen stage: its name ("Lv 1-7"), a one-way or two-way arrow with the
// traffic said in words, the cycles to run (round trips), and whether running and braking are
// allowed: an "O" or "X" mark beside the rule in words ("Run: allowed", "Brake: not allowed");
// a forbidden one gets a pulsing warning icon. Its play button starts the stage, from home or
// from the result screen's next button.
#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Singleton.h"
#include "platform/ui/Sprite.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class Node;
class Text;
class UiImage;
}  // namespace rt

class KZUIStagePreviewPanel : public KZUIScenePanel, public rt::Singleton<KZUIStagePreviewPanel> {
public:
    static constexpr float NotiIconPulseDuration = 0.5f;

    rt::UiImage* bgImg = nullptr;
    // Set in the scene.
    rt::Text* titleText = nullptr;
    rt::UiImage* arrowDirImg = nullptr;
    rt::Sprite arrowOneDirectionSprite;
    rt::Sprite arrowBothDirectionSprite;
    rt::Text* arrowDirText = nullptr;  // "One-way traffic" or "Two-way traffic"
    rt::Text* roadTrotCountText = nullptr;
    // The rules in words; the marks beside them read "O" (allowed) or "X" (forbidden).
    rt::Text* accelTitleText = nullptr;
    rt::Text* accelOXText = nullptr;
    rt::Node* accelNotiIconObj = nullptr;
    rt::Text* brakeTitleText = nullptr;
    rt::Text* brakeOXText = nullptr;
    rt::Node* brakeNotiIconObj = nullptr;
    glm::vec3 vec3NotiIconScale{0.5f, 0.5f, 1.0f};

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;
    void OnClickPlay();

private:
    void ShowRule(bool allowed, rt::Text* ruleText, const char* allowedTerm, const char* forbiddenTerm,
                  rt::Text* oxText, rt::Node* notiIcon);
    static void StopNotiIcon(rt::Node* notiIcon);

    std::string sb;
};
