#pragma once
// The accessibility screen, opened from the settings screen: a switch for each of the hold latch,
// one-switch play, reduced motion, colour-safe signals and the practice speed, the text size
// (100, 125, 150 %, a tap for the next) and a button for each of the run, brake, pause and
// one-switch keys: a tap on one and the next key (or gamepad button) pressed becomes that action's.
// Like the language screen it has no Show or Hide of its own: the settings' back button stays,
// back returns to the settings, and a game paused under them stays paused.
#include "platform/core/Singleton.h"
#include "platform/ui/Sprite.h"
#include "ui/KZUIScenePanel.h"
#include "ui/settings/AccessOptions.h"

namespace rt {
class Node;
}  // namespace rt

class KZUIAccessibilityPanel : public KZUIScenePanel, public rt::Singleton<KZUIAccessibilityPanel> {
public:
    rt::Sprite turnOnSprite;
    rt::Sprite turnOffSprite;

    void Create() override;
    void Show() override;
    // Takes the key the player presses while a key button waits for one.
    void Update() override;

    void OnClickHoldLatch();
    void OnClickOneSwitch();
    void OnClickReducedMotion();
    void OnClickColourSafe();
    void OnClickPracticeSpeed();
    void OnClickTextSize();
    void OnClickKeyRun() { Listen(AccessAction::Run); }
    void OnClickKeyBrake() { Listen(AccessAction::Brake); }
    void OnClickKeyPause() { Listen(AccessAction::Pause); }
    void OnClickKeyOneSwitch() { Listen(AccessAction::OneSwitch); }

    // The action whose key button waits for a key (Count: none).
    AccessAction Listening() const { return listening; }
    // Shows the options as they are now.
    void Refresh();

private:
    void Listen(AccessAction action);
    void Click();
    void ShowSwitch(const char* row, bool on);
    void ShowValue(const char* row, std::string_view value);

    AccessAction listening = AccessAction::Count;
};

// Lays every text of the game out again at the player's text size (after it changed).
void RefitEveryText();
