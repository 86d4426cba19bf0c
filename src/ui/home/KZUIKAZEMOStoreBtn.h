#pragma once
// The small button that opens the studio's page on the app store (the address is a setting).
#include "platform/scene/Behaviour.h"

class KZUIKAZEMOStoreBtn : public rt::Behaviour {
public:
    static constexpr const char* StoreUrlSettingKey = "links.makerStoreUrl";

    void OnClick();
    // Opens the store page; the "More Games" button goes to the same place.
    static void OpenStudioStorePage();
};
