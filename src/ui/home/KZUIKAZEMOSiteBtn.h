#pragma once
// The small button that opens the studio's web site (the address is a setting).
#include "platform/scene/Behaviour.h"

class KZUIKAZEMOSiteBtn : public rt::Behaviour {
public:
    static constexpr const char* SiteUrlSettingKey = "links.makerSiteUrl";

    void OnClick();
    // Opens the web address held by a setting. A missing setting is reported by the settings
    // (file and key) and nothing opens; an address that is not http(s) is refused by OpenUrl.
    static void OpenLinkSetting(const char* settingKey);
};
