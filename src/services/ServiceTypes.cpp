#include "services/ServiceTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZBGMManager.h"
#include "services/KZSoundFXManager.h"

void RegisterServiceTypes(rt::TypeRegistry& registry) {
    registry.Register<KZSoundFXManager>("KZSoundFXManager");
    registry.Register<KZBGMManager>("KZBGMManager");
    registry.Register<KZAnalyticsManager>("KZAnalyticsManager");
}
