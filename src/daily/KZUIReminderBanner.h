#pragma once
// The game's own reminder banner, for reminders that could not be shown on the desktop (no
// session bus or no notification service): it fades in at the top of the home screen with the
// reminder's title and body, stays a few seconds and fades away; a tap closes it early.
#include <string_view>

#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
class Text;
}  // namespace rt

class KZUIReminderBanner : public rt::Behaviour, public rt::Singleton<KZUIReminderBanner> {
public:
    static constexpr float ShowSeconds = 5.0f;
    static constexpr float FadeDuration = 0.3f;

    // Set in the scene.
    rt::CanvasGroup* canvasGroup = nullptr;
    rt::Text* titleText = nullptr;
    rt::Text* bodyText = nullptr;

    void Show(std::string_view title, std::string_view body);
    void Hide();
    void OnClick() { Hide(); }

    bool IsShown() const { return isShown; }

private:
    rt::Routine EnuShow();
    void FadeOut();

    bool isShown = false;
};
