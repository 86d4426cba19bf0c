#include "platform/ui/LocalizedText.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace rt {

LocalizedText::~LocalizedText() {
    if (listening_) Localization::Current().RemoveListener(this);
}

void LocalizedText::SetTerm(std::string_view value) {
    term.assign(value);
    Refresh();
}

void LocalizedText::OnLoaded() {
    if (!listening_) Localization::Current().AddListener(this);
    listening_ = true;
    Refresh();
}

void LocalizedText::Refresh() {
    if (!listening_) {
        Localization::Current().AddListener(this);
        listening_ = true;
    }
    Text* text = GetNode() != nullptr ? GetNode()->GetComponent<Text>() : nullptr;
    if (text == nullptr) {
        Log::Error((GetNode() != nullptr ? GetNode()->Path() : std::string("?")) +
                   ": a Localize component needs a Text on its node");
        return;
    }
    if (term.empty()) return;
    text->SetText(Localization::Current().Get(term));
}

}  // namespace rt
