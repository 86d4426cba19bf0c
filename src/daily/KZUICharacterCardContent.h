#pragma once
// The card of the two screens that follow a character choice (the purchase confirmation and the
// share offer): under its child "Content", the character's icon ("Character Icon") over its
// highlight ("Character Focus Effect Bg"). Each card adds its own buttons.
#include "platform/scene/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUIFocusEffectBg;

class KZUICharacterCardContent : public rt::Behaviour {
public:
    rt::UiImage* characterIconImg = nullptr;
    KZUIFocusEffectBg* characterFocusEffectBg = nullptr;

    // Overrides run the base first.
    virtual void Create();
    void Show(const rt::Sprite& characterSprite);
    void Hide();
};
