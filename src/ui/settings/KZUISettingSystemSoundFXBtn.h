#pragma once
// The settings screen's sound effects switch: shows whether the sound effects are on and flips them.
#include "platform/scene/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace rt {
class UiImage;
}

class KZUISettingSystemSoundFXBtn : public rt::Behaviour {
public:
    rt::Sprite turnOnSprite;
    rt::Sprite turnOffSprite;
    rt::UiImage* img = nullptr;
    bool isMute = false;

    void Create();
    void OnClick();

private:
    void UpdateSprite();
};
