#pragma once
// Binds the Text on the same node to a term key: the text shows the term in the current
// language and changes with it. A translation longer than its box is set smaller (down to
// kMinScale of the size the scene gives) when the text is shown. In a scene or template file,
// next to the Text:
//   {"type": "Localize", "term": "Home/Endless"}
// From code: node->AddComponent<LocalizedText>()->SetTerm("Home/Endless"). A text put together
// in code keeps its untranslated parts (numbers, marks) in `prefix` and `suffix`:
//   SetTerm("Seconds", "30 ") shows "30 Seconds", "30 Sekunden"...
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/services/Localization.h"

namespace rt {

class LocalizedText : public Behaviour, public Localization::Listener {
public:
    static constexpr float kMinScale = 0.6f;

    ~LocalizedText() override;
    std::string term;
    std::string prefix;
    std::string suffix;

    void SetTerm(std::string_view value, std::string_view before = {}, std::string_view after = {});
    // Writes the term's text into the Text (there is nothing to do without one).
    void Refresh();

    // Brings the font size down until the text fits its rectangle (from the scene's size).
    void Fit();
    // The size to fit from, for a text whose box is sized in code; fitted again when it shows.
    void SetDesignedFontSize(int size);

    void OnLoaded() override;
    // The fit waits for the frame's late update, when the screen is placed and shown.
    void OnEnable() override { needsFit_ = true; }
    void LateUpdate() override {
        if (needsFit_) Fit();
    }
    void OnLanguageChanged() override { Refresh(); }
    std::string_view TypeName() const override { return "Localize"; }

private:
    bool listening_ = false;
    int designedFontSize_ = 0;
    bool needsFit_ = true;
};

}  // namespace rt
