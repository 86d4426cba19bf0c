#pragma once
// The card of the purchase confirmation: under its child "Content", the character's icon
// ("Character Icon"), its highlight ("Character Focus Effect Bg") and the Yes button ("Yes Btn").
#include "platform/scene/Behaviour.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUIFocusEffectBg;
class KZUICharacterBuyConfirmYesBtn;

class KZUICharacterBuyConfirmContentContainer : public rt::Behaviour {
public:
    rt::UiImage* characterIconImg = nullptr;
    KZUIFocusEffectBg* characterFocusEffectBg = nullptr;
    KZUICharacterBuyConfirmYesBtn* buyConfirmYesBtn = nullptr;

    void Create();
};
