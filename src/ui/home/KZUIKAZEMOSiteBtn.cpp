/*
 * A tap is reported to analytics and answered with a click sound, then the address is looked up by
 * its settings key, a static step the store button shares.
 */
#include "ui/home/KZUIKAZEMOSiteBtn.h"

#include <string>

#include "platform/core/Settings.h"
#include "platform/services/OpenUrl.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"

void KZUIKAZEMOSiteBtn::OnClick() {
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->ClickKAZEMOSite();
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    OpenLinkSetting(SiteUrlSettingKey);
}

void KZUIKAZEMOSiteBtn::OpenLinkSetting(const char* settingKey) {
    const rt::Settings& settings = rt::Settings::Current();
    const std::string url = settings.String(settingKey);
    // A key that exists but holds an empty value still goes on to OpenUrl.
    if (url.empty() && !settings.Has(settingKey)) return;
    rt::OpenUrl(url);
}
