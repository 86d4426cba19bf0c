/*
 * Holds one shared set of player options in memory, answers reads from it and writes changes
 * through to the save. Reset comes first and Load second: Reset replaces the whole object, which
 * also forgets the save pointer, and Load then sets that pointer and reads the stored values over
 * the defaults. The setters change the member, pass the text size and reduced motion on to the
 * text and tween systems, and write only if a save is set. Keys are stored by name, one string per
 * action.
 */
#include "ui/settings/AccessOptions.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"
#include "platform/storage/SaveFile.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* HoldLatchKey = "accessHoldLatch";
constexpr const char* OneSwitchKey = "accessOneSwitch";
constexpr const char* ReducedMotionKey = "accessReducedMotion";
constexpr const char* ColourSafeKey = "accessColourSafe";
constexpr const char* PracticeSpeedKey = "accessPracticeSpeed";
constexpr const char* TextSizeKey = "accessTextSize";
// One key per action, named as KeyNames says.
constexpr std::array<const char*, static_cast<size_t>(AccessAction::Count)> AccessOptionsKeyNames{
    "accessKeyRun", "accessKeyBrake", "accessKeyPause", "accessKeyOneSwitch"};

// Tests against the fixed list, not a range, so 110 is refused although it lies between 100 and
// 125.
bool AccessOptionsIsTextSize(int percent) {
    return std::find(std::begin(AccessOptions::TextSizes), std::end(AccessOptions::TextSizes), percent) !=
           std::end(AccessOptions::TextSizes);
}
}  // namespace

AccessOptions::AccessOptions() {
    // keys_{} only zeroes the array, so the real default keys are filled in here.
    for (size_t i = 0; i < keys_.size(); ++i)
        keys_[i] = DefaultKey(static_cast<AccessAction>(i));
}

AccessOptions& AccessOptions::Current() {
    static AccessOptions options;
    return options;
}

rt::Key AccessOptions::DefaultKey(AccessAction action) {
    switch (action) {
        case AccessAction::Run:
            return rt::Key::Right;
        case AccessAction::Brake:
            return rt::Key::Left;
        case AccessAction::Pause:
            return rt::Key::Escape;
        case AccessAction::OneSwitch:
        default:
            return rt::Key::Space;
    }
}

void AccessOptions::Reset(bool desktopReducedMotion) {
    *this = AccessOptions();
    // Set after the assignment, which would clear it; reducedMotion_ is -1 again by then, so
    // ReducedMotion() below answers with this preference.
    desktopReducedMotion_ = desktopReducedMotion;
    rt::Text::SetSizeScale(1.0f);
    rt::TweenEngine::SetReducedMotion(ReducedMotion());
}

void AccessOptions::Load(rt::SaveFile& save) {
    save_ = &save;
    holdLatch_ = save.GetBool(HoldLatchKey, false);
    oneSwitch_ = save.GetBool(OneSwitchKey, false);
    // -1, also the value for a missing entry, leaves the desktop in charge; the clamp turns a
    // stored 7 into 1 and -5 into -1.
    reducedMotion_ = std::clamp(save.GetInt(ReducedMotionKey, -1), -1, 1);
    colourSafe_ = save.GetBool(ColourSafeKey, false);
    practiceSpeed_ = save.GetBool(PracticeSpeedKey, false);
    const int percent = save.GetInt(TextSizeKey, 100);
    textSizePercent_ = AccessOptionsIsTextSize(percent) ? percent : 100;
    // The loaded values have to be pushed to both systems, for example 125 % as a scale of 1.25.
    rt::Text::SetSizeScale(TextScale());
    rt::TweenEngine::SetReducedMotion(ReducedMotion());
    for (size_t i = 0; i < keys_.size(); ++i) {
        const auto action = static_cast<AccessAction>(i);
        const std::string name = save.GetString(AccessOptionsKeyNames[i], "");
        if (name.empty()) continue;
        const std::optional<rt::Key> key = rt::KeyFromName(name);
        if (key) {
            keys_[i] = *key;
        } else {
            rt::Log::Warning("the save names an unknown key \"" + name + "\" for " +
                             AccessOptionsKeyNames[i] + "; it stays on " +
                             std::string(rt::KeyName(DefaultKey(action))));
        }
    }
    // Two actions on one key (a save edited by hand): the later ones go back to their defaults.
    for (size_t i = 0; i < keys_.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (keys_[i] == keys_[j]) keys_[i] = DefaultKey(static_cast<AccessAction>(i));
}

void AccessOptions::SaveBool(const char* key, bool value) {
    if (save_ != nullptr) save_->SetBool(key, value);
}

void AccessOptions::SetHoldLatch(bool on) {
    holdLatch_ = on;
    SaveBool(HoldLatchKey, on);
}

void AccessOptions::SetOneSwitch(bool on) {
    oneSwitch_ = on;
    SaveBool(OneSwitchKey, on);
}

void AccessOptions::SetReducedMotion(bool on) {
    // From here on the desktop's preference no longer counts: an explicit off is 0, not -1.
    reducedMotion_ = on ? 1 : 0;
    rt::TweenEngine::SetReducedMotion(on);
    if (save_ != nullptr) save_->SetInt(ReducedMotionKey, reducedMotion_);
}

void AccessOptions::SetColourSafe(bool on) {
    colourSafe_ = on;
    SaveBool(ColourSafeKey, on);
}

void AccessOptions::SetPracticeSpeed(bool on) {
    practiceSpeed_ = on;
    SaveBool(PracticeSpeedKey, on);
}

bool AccessOptions::SetTextSizePercent(int percent) {
    if (!AccessOptionsIsTextSize(percent)) return false;
    textSizePercent_ = percent;
    rt::Text::SetSizeScale(TextScale());
    if (save_ != nullptr) save_->SetInt(TextSizeKey, percent);
    return true;
}

void AccessOptions::CycleTextSize() {
    // 100 goes to 125, 125 to 150, and 150 back to 100. The test for the end comes before at + 1,
    // so the pointer never steps past it.
    const int* at = std::find(std::begin(TextSizes), std::end(TextSizes), textSizePercent_);
    const int* next =
        (at == std::end(TextSizes) || at + 1 == std::end(TextSizes)) ? std::begin(TextSizes) : at + 1;
    SetTextSizePercent(*next);
}

bool AccessOptions::SetKey(AccessAction action, rt::Key key) {
    const size_t index = static_cast<size_t>(action);
    // Count as an action would index past keys_, and Count as a key means no key.
    if (index >= keys_.size() || key == rt::Key::Count || key == rt::Key::F11) return false;
    // The back key stays the back key; only the pause may keep it.
    if (key == rt::Key::Escape && action != AccessAction::Pause) return false;
    // A taken key is swapped: with Run on Right and Brake on Left, giving Run the Left key puts
    // Brake on Right. The action's own key is skipped, so choosing it again succeeds and changes
    // nothing.
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (i != index && keys_[i] == key) {
            if (keys_[index] == rt::Key::Escape) return false;  // the pause cannot hand Escape over
            keys_[i] = keys_[index];
        }
    }
    keys_[index] = key;
    // A swap changes two actions, so all the keys are written.
    SaveKeys();
    return true;
}

void AccessOptions::SaveKeys() {
    if (save_ == nullptr) return;
    for (size_t i = 0; i < keys_.size(); ++i)
        save_->SetString(AccessOptionsKeyNames[i], rt::KeyName(keys_[i]));
}
