#include "services/ServiceTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZBGMManager.h"
#include "services/KZFacebookManager.h"
#include "services/KZSoundFXManager.h"
#include "services/KZUIFbLikeBtn.h"
#include "services/KZUIShareBtn.h"

void RegisterServiceTypes(rt::TypeRegistry& registry) {
    registry.Register<KZSoundFXManager>("KZSoundFXManager");
    registry.Register<KZBGMManager>("KZBGMManager");
    registry.Register<KZAnalyticsManager>("KZAnalyticsManager");
    registry.Register<KZFacebookManager>("KZFacebookManager");
    registry.Register<KZUIShareBtn>("KZUIShareBtn").Handler("OnClick", &KZUIShareBtn::OnClick);
    registry.Register<KZUIFbLikeBtn>("KZUIFbLikeBtn").Handler("OnClick", &KZUIFbLikeBtn::OnClick);
}
