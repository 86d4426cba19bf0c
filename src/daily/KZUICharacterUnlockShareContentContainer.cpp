#include "daily/KZUICharacterUnlockShareContentContainer.h"

#include "daily/KZUICharacterUnlockShareFBBtn.h"
#include "daily/KZUICharacterUnlockShareTWBtn.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIFocusEffectBg.h"

void KZUICharacterUnlockShareContentContainer::Create() {
    rt::Node* node = GetNode();
    if (rt::Node* icon = node->Find("Content/Character Icon")) characterIconImg = icon->GetComponent<rt::UiImage>();
    if (rt::Node* focus = node->Find("Content/Character Focus Effect Bg"))
        characterFocusEffectBg = focus->GetComponent<KZUIFocusEffectBg>();
    if (rt::Node* tw = node->Find("Content/TW Btn")) twBtn = tw->GetComponent<KZUICharacterUnlockShareTWBtn>();
    if (rt::Node* fb = node->Find("Content/FB Btn")) fbBtn = fb->GetComponent<KZUICharacterUnlockShareFBBtn>();
    if (characterIconImg == nullptr || characterFocusEffectBg == nullptr || twBtn == nullptr || fbBtn == nullptr)
        rt::Log::Error(node->Path() +
                       ": the share card needs \"Content/Character Icon\" (Image), \"Content/Character Focus "
                       "Effect Bg\" (KZUIFocusEffectBg), \"Content/TW Btn\" and \"Content/FB Btn\"");
    if (twBtn != nullptr) twBtn->Create();
    if (fbBtn != nullptr) fbBtn->Create();
}

void KZUICharacterUnlockShareContentContainer::Show(const rt::Sprite& characterSprite) {
    if (characterIconImg != nullptr) characterIconImg->sprite = characterSprite;
    if (characterFocusEffectBg != nullptr) characterFocusEffectBg->Show();
}

void KZUICharacterUnlockShareContentContainer::Hide() {
    if (characterFocusEffectBg != nullptr) characterFocusEffectBg->Hide();
}
