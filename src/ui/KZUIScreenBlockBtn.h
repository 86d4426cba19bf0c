#pragma once
// A full-screen image over every screen that catches all touches while it is active, so nothing
// under it can be pressed: invisible during panel fades, dimmed while an ad is on its way.
#include <glm/vec4.hpp>

#include "platform/core/InplaceFunction.h"
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class UiImage;
}  // namespace rt

class KZUIScreenBlockBtn : public rt::Behaviour, public rt::Singleton<KZUIScreenBlockBtn> {
public:
    static constexpr glm::vec4 TransparentColor{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr glm::vec4 WaitingColor{0.0f, 0.0f, 0.0f, 0.5f};

    // Its own image; the colour is the blocker's tint.
    rt::UiImage* image = nullptr;

    void Create();
    // Raised and tinted (its running tweens and a pending timed hide are dropped).
    void Show(const glm::vec4& color);
    void ShowTransparent() { Show(TransparentColor); }
    void ShowWaiting() { Show(WaitingColor); }
    // Raised, and dropped again after `durationSeconds` of game time.
    void Show(const glm::vec4& color, float durationSeconds);
    // Raised at once; after `delaySeconds` the tint goes linearly from `startColor` to `endColor`
    // over `durationSeconds`, then `complete` runs. It stays up afterwards.
    void ShowSceneChangeWithAni(const glm::vec4& startColor, const glm::vec4& endColor, float durationSeconds,
                                float delaySeconds, rt::InplaceFunction<void()> complete);
    void Hide();

    bool IsShowing() const;

private:
    void SetColor(const glm::vec4& color);

    glm::vec4 sceneChangeStartColor{0.0f};
    glm::vec4 sceneChangeEndColor{0.0f};
    rt::InplaceFunction<void()> sceneChangeComplete;
};
