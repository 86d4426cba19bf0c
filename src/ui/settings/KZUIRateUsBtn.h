#pragma once
// Opens this game's page in the app store (the setting "links.thisAppStoreUrl").
#include "platform/scene/Behaviour.h"

class KZUIRateUsBtn : public rt::Behaviour {
public:
    static constexpr const char* StoreUrlSettingKey = "links.thisAppStoreUrl";
    void OnClick();
};
