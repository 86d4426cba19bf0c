/*
 * Shows the values in AccessOptions as rows of switches and value buttons, and turns taps into
 * calls to its setters. The panel keeps no copy of an option: a handler reads the current value,
 * sets the new one and calls Refresh, which redraws every row. Changing a key takes two steps:
 * Listen marks the waiting action in listening, and a later Update hands the first key pressed to
 * SetKey. Count in listening means that no row waits.
 */
#include "ui/settings/KZUIAccessibilityPanel.h"

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"

namespace {
// In the order of AccessAction, whose value is the index used in Refresh.
constexpr const char* AccessibilityPanelKeyRows[] = {"Run Key Row", "Brake Key Row", "Pause Key Row",
                                                     "One Switch Key Row"};
}  // namespace

// Starts at the root of the scene, so texts outside this panel are fitted too, but only those with
// a LocalizedText.
void RefitEveryText() {
    rt::Engine* engine = rt::Engine::Current();
    if (engine == nullptr) return;
    std::vector<rt::LocalizedText*> bound;
    engine->Root().GetComponentsInChildren(bound, true);
    for (rt::LocalizedText* localized : bound)
        localized->Fit();
}

void KZUIAccessibilityPanel::Create() {
    KZUIScenePanel::Create();
    Refresh();
}

void KZUIAccessibilityPanel::Show() {
    KZUIScenePanel::Show();
    // A wait left over from the last time the screen was open would otherwise take the first key
    // pressed now.
    listening = AccessAction::Count;
    Refresh();
}

void KZUIAccessibilityPanel::Click() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
}

void KZUIAccessibilityPanel::ShowSwitch(const char* row, bool on) {
    // A path below the panel, such as "Hold Latch Row/Switch"; a row without that node is passed
    // over.
    rt::Node* node = GetNode()->Find(std::string(row) + "/Switch");
    if (node == nullptr) return;
    if (auto* img = node->GetComponent<rt::UiImage>()) img->sprite = on ? turnOnSprite : turnOffSprite;
}

void KZUIAccessibilityPanel::ShowValue(const char* row, std::string_view value) {
    rt::Node* node = GetNode()->Find(std::string(row) + "/Value Btn/Text");
    if (node == nullptr) return;
    if (auto* text = node->GetComponent<rt::Text>()) text->SetText(value);
}

void KZUIAccessibilityPanel::Refresh() {
    const AccessOptions& options = AccessOptions::Current();
    ShowSwitch("Hold Latch Row", options.HoldLatch());
    ShowSwitch("One Switch Row", options.OneSwitch());
    ShowSwitch("Reduced Motion Row", options.ReducedMotion());
    ShowSwitch("Colour Safe Row", options.ColourSafe());
    ShowSwitch("Practice Speed Row", options.PracticeSpeed());
    ShowValue("Text Size Row", std::to_string(options.TextSizePercent()) + " %");
    for (size_t i = 0; i < static_cast<size_t>(AccessAction::Count); ++i) {
        const auto action = static_cast<AccessAction>(i);
        // i stays below Count, so with no row waiting this is never true and each row shows its
        // key.
        if (action == listening) {
            ShowValue(AccessibilityPanelKeyRows[i],
                      std::string(rt::Localization::Current().Get("Access/PressKey")));
        } else {
            ShowValue(AccessibilityPanelKeyRows[i], rt::KeyName(options.KeyFor(action)));
        }
    }
}

void KZUIAccessibilityPanel::OnClickHoldLatch() {
    Click();
    AccessOptions& options = AccessOptions::Current();
    options.SetHoldLatch(!options.HoldLatch());
    Refresh();
}

void KZUIAccessibilityPanel::OnClickOneSwitch() {
    Click();
    AccessOptions& options = AccessOptions::Current();
    options.SetOneSwitch(!options.OneSwitch());
    Refresh();
}

void KZUIAccessibilityPanel::OnClickReducedMotion() {
    Click();
    AccessOptions& options = AccessOptions::Current();
    // Flips the value in effect: if the desktop asks for reduced motion and the player has chosen
    // nothing yet, the first tap stores an explicit off.
    options.SetReducedMotion(!options.ReducedMotion());
    Refresh();
}

void KZUIAccessibilityPanel::OnClickColourSafe() {
    Click();
    AccessOptions& options = AccessOptions::Current();
    options.SetColourSafe(!options.ColourSafe());
    Refresh();
}

void KZUIAccessibilityPanel::OnClickPracticeSpeed() {
    Click();
    AccessOptions& options = AccessOptions::Current();
    options.SetPracticeSpeed(!options.PracticeSpeed());
    Refresh();
}

void KZUIAccessibilityPanel::OnClickTextSize() {
    Click();
    AccessOptions::Current().CycleTextSize();
    Refresh();
    // Comes last because CycleTextSize has to set the new scale before the texts are fitted to it.
    RefitEveryText();
}

void KZUIAccessibilityPanel::Listen(AccessAction action) {
    Click();
    // Tapping Brake while Run waits moves the wait to Brake.
    listening = listening == action ? AccessAction::Count : action;  // a second tap gives up
    Refresh();
}

void KZUIAccessibilityPanel::Update() {
    if (listening == AccessAction::Count) return;
    const rt::Key key = rt::Input::Current().FirstKeyPressed();
    if (key == rt::Key::Count) return;
    // Escape is the back key: unless it is the pause's, it gives up (and goes back).
    if (key != rt::Key::Escape || listening == AccessAction::Pause)
        AccessOptions::Current().SetKey(listening, key);
    // The wait ends even if SetKey refused the key, as it does F11; Refresh then shows the old key
    // again.
    listening = AccessAction::Count;
    Refresh();
}
