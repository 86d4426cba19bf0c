/*
 * Tells the type registry about the play HUD's components, so that a scene can name them by text.
 * Each class is registered under a string, and two of them also bind field names to member
 * pointers, which is how the canvas gets its references to other parts.
 */
#include "stage/HudTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/KZTDCanvas.h"
#include "stage/KZTDCanvasHitFlash.h"
#include "stage/KZTDCanvasPlayPanel.h"
#include "stage/KZTDCanvasPlayWaveInfo.h"
#include "stage/KZTDCanvasScoreContainer.h"
#include "stage/KZTDCanvasStageContainer.h"
#include "stage/KZTDCanvasStatBarContainer.h"

void RegisterHudTypes(rt::TypeRegistry& registry) {
    // The strings are the names looked up for scene data, separate from the C++ names: renaming a
    // member here must leave its string as the scenes have it.
    registry.Register<KZTDCanvas>("KZTDCanvas")
        .Field("tutoLeftRectTrans", &KZTDCanvas::tutoLeftRectTrans)
        .Field("tutoRightRectTrans", &KZTDCanvas::tutoRightRectTrans)
        .Field("stageContainer", &KZTDCanvas::stageContainer);
    registry.Register<KZTDCanvasPlayPanel>("KZTDCanvasPlayPanel");
    registry.Register<KZTDCanvasPlayWaveInfo>("KZTDCanvasPlayWaveInfo");
    registry.Register<KZTDCanvasScoreContainer>("KZTDCanvasScoreContainer");
    registry.Register<KZTDCanvasStageContainer>("KZTDCanvasStageContainer")
        .Field("targetCycleCountText", &KZTDCanvasStageContainer::targetCycleCountText)
        .Field("currCycleCountText", &KZTDCanvasStageContainer::currCycleCountText)
        .Field("accelOXText", &KZTDCanvasStageContainer::accelOXText)
        .Field("brakeOXText", &KZTDCanvasStageContainer::brakeOXText);
    registry.Register<KZTDCanvasStatBarContainer>("KZTDCanvasStatBarContainer");
    registry.Register<KZTDCanvasHitFlash>("KZTDCanvasHitFlash");
}
