#pragma once
// What the music and the sound switches of the settings screen share: the two sprites, the image
// that shows them and the switched-off flag.
#include "platform/scene/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace rt {
class UiImage;
}

class KZUISettingSystemSwitchBtn : public rt::Behaviour {
public:
    rt::Sprite turnOnSprite;
    rt::Sprite turnOffSprite;
    rt::UiImage* img = nullptr;
    bool isMute = false;

protected:
    // Takes its own image if none is set, keeps the flag and shows it.
    void Create(bool muted);
    void UpdateSprite();
};
