#include "ui/home/KZUIKAZEMOSiteBtn.h"

#include <string>

#include "platform/core/Settings.h"
#include "platform/services/OpenUrl.h"

void KZUIKAZEMOSiteBtn::OnClick() {
    OpenLinkSetting(SiteUrlSettingKey);
}

void KZUIKAZEMOSiteBtn::OpenLinkSetting(const char* settingKey) {
    const rt::Settings& settings = rt::Settings::Current();
    const std::string url = settings.String(settingKey);
    if (url.empty() && !settings.Has(settingKey)) return;
    rt::OpenUrl(url);
}
