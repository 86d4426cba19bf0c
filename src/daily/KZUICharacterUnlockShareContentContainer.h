#pragma once
// The card of the share offer: under its child "Content", the icon ("Character Icon"), its
// highlight ("Character Focus Effect Bg") and the two social buttons ("TW Btn", "FB Btn").
#include "platform/scene/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUIFocusEffectBg;
class KZUICharacterUnlockShareTWBtn;
class KZUICharacterUnlockShareFBBtn;

class KZUICharacterUnlockShareContentContainer : public rt::Behaviour {
public:
    rt::UiImage* characterIconImg = nullptr;
    KZUIFocusEffectBg* characterFocusEffectBg = nullptr;
    KZUICharacterUnlockShareTWBtn* twBtn = nullptr;
    KZUICharacterUnlockShareFBBtn* fbBtn = nullptr;

    void Create();
    void Show(const rt::Sprite& characterSprite);
    void Hide();
};
