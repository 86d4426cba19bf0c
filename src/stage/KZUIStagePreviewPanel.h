#pragma once
// The preview of the chosen stage: its name ("Lv 1-7"), a one-way or two-way arrow, the cycles
// to run, and whether running ("Accel") and braking ("Brake") are allowed, "O" or "X"; a
// forbidden one gets a pulsing warning icon. Its play button starts the stage, from home or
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
    rt::Text* roadTrotCountText = nullptr;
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
    void ShowRule(bool allowed, rt::Text* oxText, rt::Node* notiIcon);
    static void StopNotiIcon(rt::Node* notiIcon);

    std::string sb;
};
