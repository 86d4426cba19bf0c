/*
 * Builds the controls line from the player's key bindings and the current language's terms, then
 * writes it into a node's text. The device decides between keyboard names and gamepad button
 * names, and one-switch play returns early with a single entry instead of three.
 */
#include "world/play/PlayPrompt.h"

#include "platform/input/KeyNames.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "ui/settings/AccessOptions.h"

namespace {
constexpr const char* PlayPromptGap = "     ";

// What a gamepad shows for a key: its own button names, or the keyboard's for a key.
std::string PlayPromptPadName(rt::Key key, const char* padDefault) {
    // Cuts the first four characters, so a gamepad key's name must be at least that long: substr
    // throws on a shorter one.
    if (rt::IsGamepadKey(key)) return std::string(rt::KeyName(key)).substr(4);  // "Pad A" -> "A"
    // Brake bound to a keyboard key therefore reads "LB" on a gamepad.
    return padDefault;
}

void PlayPromptAdd(std::string& out, std::string_view key, const char* term) {
    // The first entry finds `out` empty and gets no gap before it.
    if (!out.empty()) out += PlayPromptGap;
    out += key;
    out += ' ';
    out += rt::Localization::Current().Get(term);
}
}  // namespace

std::string PlayPromptText(rt::InputDevice device) {
    const AccessOptions& options = AccessOptions::Current();
    rt::Localization& texts = rt::Localization::Current();
    std::string out;
    if (options.OneSwitch()) {
        const rt::Key key = options.KeyFor(AccessAction::OneSwitch);
        out =
            device == rt::InputDevice::Gamepad ? PlayPromptPadName(key, "A") : std::string(rt::KeyName(key));
        out += ": ";
        out += texts.Get("Prompt/Switch");
        return out;
    }
    if (device == rt::InputDevice::Gamepad) {
        PlayPromptAdd(out, PlayPromptPadName(options.KeyFor(AccessAction::Brake), "LB"), "Prompt/Brake");
        PlayPromptAdd(out, PlayPromptPadName(options.KeyFor(AccessAction::Run), "RB"), "Prompt/Run");
        PlayPromptAdd(out, PlayPromptPadName(options.KeyFor(AccessAction::Pause), "B"), "Prompt/Pause");
        return out;
    }
    PlayPromptAdd(out, rt::KeyName(options.KeyFor(AccessAction::Brake)), "Prompt/Brake");
    PlayPromptAdd(out, rt::KeyName(options.KeyFor(AccessAction::Run)), "Prompt/Run");
    PlayPromptAdd(out, rt::KeyName(options.KeyFor(AccessAction::Pause)), "Prompt/Pause");
    return out;
}

void ShowPlayPrompt(rt::Node* node) {
    if (node == nullptr) return;
    // The text is set once per call, so a later change of device, binding or language shows only
    // after another call.
    if (auto* text = node->GetComponent<rt::Text>())
        text->SetText(PlayPromptText(rt::Input::Current().LastDevice()));
}
