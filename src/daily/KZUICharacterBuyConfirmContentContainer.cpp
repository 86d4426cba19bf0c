#include "daily/KZUICharacterBuyConfirmContentContainer.h"

#include "daily/KZUICharacterBuyConfirmYesBtn.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIFocusEffectBg.h"

void KZUICharacterBuyConfirmContentContainer::Create() {
    rt::Node* node = GetNode();
    if (rt::Node* icon = node->Find("Content/Character Icon")) characterIconImg = icon->GetComponent<rt::UiImage>();
    if (rt::Node* focus = node->Find("Content/Character Focus Effect Bg"))
        characterFocusEffectBg = focus->GetComponent<KZUIFocusEffectBg>();
    if (rt::Node* yes = node->Find("Content/Yes Btn")) buyConfirmYesBtn = yes->GetComponent<KZUICharacterBuyConfirmYesBtn>();
    if (characterIconImg == nullptr || characterFocusEffectBg == nullptr || buyConfirmYesBtn == nullptr) {
        rt::Log::Error(node->Path() +
                       ": the confirmation card needs \"Content/Character Icon\" (Image), \"Content/Character "
                       "Focus Effect Bg\" (KZUIFocusEffectBg) and \"Content/Yes Btn\" (KZUICharacterBuyConfirmYesBtn)");
    }
    if (buyConfirmYesBtn != nullptr) buyConfirmYesBtn->Create();
}
