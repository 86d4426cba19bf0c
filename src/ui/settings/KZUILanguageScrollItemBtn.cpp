/*
 * Keeps one language toggle in step with Localization in both directions. A tap reaches
 * OnValueChanged, which makes the node's name the current language; a language change reaches
 * OnLanguageChanged, which sets the toggle and repaints the item. The node's name is the key for
 * both, so renaming the node changes the language it stands for.
 */
#include "ui/settings/KZUILanguageScrollItemBtn.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

void KZUILanguageScrollItemBtn::OnLoaded() {
    rt::Node* node = GetNode();
    if (rt::Node* bg = node->Find("Bg")) img = bg->GetComponent<rt::UiImage>();
    if (rt::Node* label = node->Find("Label")) labelText = label->GetComponent<rt::Text>();
    toggle = node->GetComponent<rt::Toggle>();
    if (img == nullptr || labelText == nullptr || toggle == nullptr)
        rt::Log::Error(
            node->Path() +
            ": a language item needs a Toggle and the children \"Bg\" (Image) and \"Label\" (Text)");
    if (rt::Localization::Current().FindByName(node->Name()) == nullptr)
        rt::Log::Error(node->Path() + ": no language is named \"" + node->Name() +
                       "\" in the localisation files");
    rt::Localization::Current().AddListener(this);
    // Called once by hand, so the item shows the current language without waiting for a change.
    OnLanguageChanged();
}

KZUILanguageScrollItemBtn::~KZUILanguageScrollItemBtn() {
    // Localization was given a pointer to this item, which must not stay registered once the item
    // is gone.
    rt::Localization::Current().RemoveListener(this);
}

void KZUILanguageScrollItemBtn::OnLanguageChanged() {
    const bool isOn = rt::Localization::Current().CurrentLanguage() == GetNode()->Name();
    if (toggle != nullptr) toggle->SetIsOn(isOn, false);
    // When isOn is true, the name already equals the current language, so the call in
    // OnValueChanged sets the same value again.
    OnValueChanged(isOn);
}

void KZUILanguageScrollItemBtn::OnValueChanged() {
    // Without a Toggle the item counts as off and leaves the language alone.
    OnValueChanged(toggle != nullptr && toggle->IsOn());
}

void KZUILanguageScrollItemBtn::OnValueChanged(bool isOn) {
    if (isOn) rt::Localization::Current().SetCurrentLanguage(GetNode()->Name());
    if (img != nullptr) img->color = isOn ? onColor : offColor;
    // White on the accent colour, black on the grey.
    if (labelText != nullptr) labelText->color = isOn ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}
