/*
 * Ties the stage screens' C++ classes to the text names by which scene files refer to them, along
 * with the member pointers behind each named field and click handler.
 */
#include "stage/StageTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "stage/KZStageManager.h"
#include "stage/KZUIStageItemBtn.h"
#include "stage/KZUIStageLevelTab.h"
#include "stage/KZUIStagePanel.h"
#include "stage/KZUIStagePreviewPanel.h"
#include "stage/KZUIStageScrollView.h"

// The quoted names are plain strings that the compiler can't check against scene files, so
// renaming a C++ member is harmless here while changing a string breaks the scenes that use it.
void RegisterStageTypes(rt::TypeRegistry& registry) {
    registry.Register<KZStageManager>("KZStageManager");
    registry.Register<KZUIStagePanel>("KZUIStagePanel").Inherit<KZUIScenePanel>();
    // The same handler name appears again for the item button; each is registered on its own type
    // with its own member pointer.
    registry.Register<KZUIStageLevelTab>("KZUIStageLevelTab").Handler("OnClick", &KZUIStageLevelTab::OnClick);
    registry.Register<KZUIStageScrollView>("KZUIStageScrollView");
    registry.Register<KZUIStageItemBtn>("KZUIStageItemBtn").Handler("OnClick", &KZUIStageItemBtn::OnClick);
    // bgImg and vec3NotiIconScale are left out of this chain, so their values come from code,
    // starting with the header's defaults.
    registry.Register<KZUIStagePreviewPanel>("KZUIStagePreviewPanel")
        .Inherit<KZUIScenePanel>()
        .Field("titleText", &KZUIStagePreviewPanel::titleText)
        .Field("arrowDirImg", &KZUIStagePreviewPanel::arrowDirImg)
        .Field("arrowOneDirectionSprite", &KZUIStagePreviewPanel::arrowOneDirectionSprite)
        .Field("arrowBothDirectionSprite", &KZUIStagePreviewPanel::arrowBothDirectionSprite)
        .Field("arrowDirText", &KZUIStagePreviewPanel::arrowDirText)
        .Field("roadTrotCountText", &KZUIStagePreviewPanel::roadTrotCountText)
        .Field("accelTitleText", &KZUIStagePreviewPanel::accelTitleText)
        .Field("accelOXText", &KZUIStagePreviewPanel::accelOXText)
        .Field("accelNotiIconObj", &KZUIStagePreviewPanel::accelNotiIconObj)
        .Field("brakeTitleText", &KZUIStagePreviewPanel::brakeTitleText)
        .Field("brakeOXText", &KZUIStagePreviewPanel::brakeOXText)
        .Field("brakeNotiIconObj", &KZUIStagePreviewPanel::brakeNotiIconObj)
        .Handler("OnClickPlay", &KZUIStagePreviewPanel::OnClickPlay);
}
