#pragma once
// Binds the Text on the same node to a term key: the text shows the term in the current
// language and changes with it. In a scene or template file, next to the Text:
//   {"type": "Localize", "term": "Home/Endless"}
// From code: node->AddComponent<LocalizedText>()->SetTerm("Home/Endless").
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/services/Localization.h"

namespace rt {

class LocalizedText : public Component, public Localization::Listener {
public:
    ~LocalizedText() override;
    std::string term;

    void SetTerm(std::string_view value);
    // Writes the term's text into the Text (there is nothing to do without one).
    void Refresh();

    void OnLoaded() override;
    void OnLanguageChanged() override { Refresh(); }
    std::string_view TypeName() const override { return "Localize"; }

private:
    bool listening_ = false;
};

}  // namespace rt
