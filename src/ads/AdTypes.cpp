/*
 * Ties each ad component's C++ type to the string by which a scene file asks for it.
 */
#include "ads/AdTypes.h"

#include "ads/KZADAppWallManager.h"
#include "ads/KZADBannerManager.h"
#include "ads/KZADInterstitialManager.h"
#include "ads/KZADMRecManager.h"
#include "ads/KZADManager.h"
#include "ads/KZADNetworkA.h"
#include "ads/KZADNetworkB.h"
#include "ads/KZADNetworkC.h"
#include "ads/KZADRewardVideoManager.h"
#include "platform/scene/TypeRegistry.h"

void RegisterAdTypes(rt::TypeRegistry& registry) {
    // The strings are what scene files are matched against, so renaming a class must leave its
    // string alone, and a new ad component used in a scene needs a line here.
    registry.Register<KZADManager>("KZADManager");
    registry.Register<KZADRewardVideoManager>("KZADRewardVideoManager");
    registry.Register<KZADAppWallManager>("KZADAppWallManager");
    registry.Register<KZADBannerManager>("KZADBannerManager");
    registry.Register<KZADInterstitialManager>("KZADInterstitialManager");
    registry.Register<KZADMRecManager>("KZADMRecManager");
    registry.Register<KZADNetworkA>("KZADNetworkA");
    registry.Register<KZADNetworkB>("KZADNetworkB");
    registry.Register<KZADNetworkC>("KZADNetworkC");
}
