#include "ui/home/KZUIKAZEMOStoreBtn.h"

#include "ui/home/KZUIKAZEMOSiteBtn.h"

void KZUIKAZEMOStoreBtn::OnClick() {
    OpenStudioStorePage();
}

void KZUIKAZEMOStoreBtn::OpenStudioStorePage() {
    KZUIKAZEMOSiteBtn::OpenLinkSetting(StoreUrlSettingKey);
}
