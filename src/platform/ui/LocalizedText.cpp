/*
 * Keeps the Text beside this component filled with a translated term. SetTerm, loading and a
 * language change all go through Refresh, which writes the wording and sets needsFit_. The late
 * update then calls Fit, which lowers the font size until the text fits its rectangle.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rt {

// Localization was given this object's address, so it has to be taken back before the object goes.
LocalizedText::~LocalizedText() {
    if (listening_) Localization::Current().RemoveListener(this);
}

void LocalizedText::SetTerm(std::string_view value, std::string_view before, std::string_view after) {
    term.assign(value);
    prefix.assign(before);
    suffix.assign(after);
    Refresh();
}

void LocalizedText::OnLoaded() {
    if (!listening_) Localization::Current().AddListener(this);
    listening_ = true;
    Refresh();
}

// SetTerm can come before OnLoaded, so listening starts here too; listening_ keeps the two from
// registering twice.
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
    text->fitsLargerSize = false;  // Fit below sets its size
    // An empty term leaves the Text's own wording in place, even with a prefix or suffix set.
    if (term.empty()) return;
    if (prefix.empty() && suffix.empty()) {
        text->SetText(Localization::Current().Get(term));
    } else {
        std::string shown = prefix;
        shown += Localization::Current().Get(term);
        shown += suffix;
        text->SetText(shown);
    }
    needsFit_ = true;
}

void LocalizedText::SetDesignedFontSize(int size) {
    designedFontSize_ = size;
    if (Text* text = GetNode() != nullptr ? GetNode()->GetComponent<Text>() : nullptr) text->fontSize = size;
    needsFit_ = true;
}

void LocalizedText::Fit() {
    Text* text = GetNode() != nullptr ? GetNode()->GetComponent<Text>() : nullptr;
    const RectTransform* rect = GetNode() != nullptr ? GetNode()->GetComponent<RectTransform>() : nullptr;
    needsFit_ = false;
    if (text == nullptr || rect == nullptr) return;
    // Taken once, because the loop below overwrites fontSize: later fits start from this size
    // again, not from one already brought down.
    if (designedFontSize_ == 0) designedFontSize_ = text->fontSize;
    const glm::vec2 box = rect->Size();
    // At the player's larger text sizes a long text may come down as far as it would from the
    // designed size: larger where it fits, never spilling out.
    const float scale = text->followsTextSize ? Text::SizeScale() : 1.0f;
    const int smallest = static_cast<int>(static_cast<float>(designedFontSize_) * kMinScale / scale);
    // With a designed size of 40 and a scale of 1, smallest is 24: 40, 38 and so on down to 26 are
    // measured, and if none fits the text stays at 24, unmeasured.
    for (text->fontSize = designedFontSize_; text->fontSize > smallest; text->fontSize -= 2) {
        text->UpdateLayout(box);
        const FontPtr& font = text->GetFont();
        if (!font) return;
        const float lines =
            static_cast<float>(font->LineSkip()) * text->lineSpacing * static_cast<float>(text->LineCount());
        const bool fitsWidth = text->wrap || text->PreferredWidth() <= box.x;
        if (fitsWidth && lines <= box.y + 0.25f * static_cast<float>(font->LineSkip()) * text->lineSpacing)
            return;
    }
}

}  // namespace rt
