/*
 * Fills the registry in three groups: the engine's own component types, then the game's types
 * through one register function per area, and last the flow and ad types that are registered here
 * directly by name. Types without a Field call get only their name here.
 */
#include "flow/GameTypes.h"

#include "ads/AdTypes.h"
#include "ads/KZCrossPromoManager.h"
#include "daily/CharacterTypes.h"
#include "daily/DailyTypes.h"
#include "data/DataTypes.h"

#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "flow/KZUISplashPanel.h"
#include "platform/audio/AudioTypes.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"
#include "services/ServiceTypes.h"
#include "stage/HudTypes.h"
#include "stage/StageTypes.h"
#include "traffic/TrafficTypes.h"
#include "ui/UiTypes.h"
#include "ui/home/HomeTypes.h"
#include "world/WorldTypes.h"

void RegisterGameTypes(rt::TypeRegistry& registry) {
    // Both rt and the global namespace have a RegisterUiTypes. The argument's type lives in rt, so
    // an unqualified call would look there too; that is why the two calls spell out rt:: and ::.
    rt::RegisterUiTypes(registry);
    rt::RegisterPhysicsTypes(registry);
    rt::RegisterParticleTypes(registry);
    rt::RegisterAudioTypes(registry);
    rt::RegisterRenderTypes(registry);

    // The screens: the shared panel base first, the screens that build on it after.
    ::RegisterUiTypes(registry);
    RegisterHomeTypes(registry);
    RegisterDataTypes(registry);
    RegisterCharacterTypes(registry);
    RegisterWorldTypes(registry);
    RegisterHudTypes(registry);
    RegisterStageTypes(registry);
    RegisterTrafficTypes(registry);
    RegisterDailyTypes(registry);
    RegisterServiceTypes(registry);
    RegisterAdTypes(registry);

    registry.Register<KZGameManager>("KZGameManager");
    registry.Register<KZPlayManager>("KZPlayManager");
    registry.Register<KZCrossPromoManager>("KZCrossPromoManager");
    // Each string is the key for the member beside it, so renaming a member leaves its key as it
    // was.
    registry.Register<KZUISplashPanel>("KZUISplashPanel")
        .Field("panelCanvasGroup", &KZUISplashPanel::panelCanvasGroup)
        .Field("panelImg", &KZUISplashPanel::panelImg)
        .Field("logoCanvasGroup", &KZUISplashPanel::logoCanvasGroup);
}
