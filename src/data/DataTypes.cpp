/*
 * Binds the cloud save classes to the names scene files use: each registration pairs a string with
 * a class, a member pointer or a click handler, so a scene can fill the fields and wire the taps.
 * The strings are the contract with the scene data. Renaming a C++ member leaves its string as it
 * is, while changing a string needs every scene that uses it changed as well.
 */
#include "data/DataTypes.h"

#include "data/KZCloudServicesManager.h"
#include "data/KZUICloudDataLoadContainer.h"
#include "data/KZUICloudDataLoadPanel.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/KZUIScenePanel.h"

void RegisterDataTypes(rt::TypeRegistry& registry) {
    // Registered without fields, because its store pointer is found by Create and its key list
    // grows from change reports while the game runs.
    registry.Register<KZCloudServicesManager>("KZCloudServicesManager");
    registry.Register<KZUICloudDataLoadPanel>("KZUICloudDataLoadPanel")
        .Inherit<KZUIScenePanel>()
        .Field("serverContainer", &KZUICloudDataLoadPanel::serverContainer)
        .Field("localContainer", &KZUICloudDataLoadPanel::localContainer)
        .Field("loadBtnFgObj", &KZUICloudDataLoadPanel::loadBtnFgObj)
        .Field("loadText", &KZUICloudDataLoadPanel::loadText)
        .Field("replaceArrowTrans", &KZUICloudDataLoadPanel::replaceArrowTrans)
        .Handler("OnClickLoad", &KZUICloudDataLoadPanel::OnClickLoad);
    registry.Register<KZUICloudDataLoadContainer>("KZUICloudDataLoadContainer")
        .Field("yearNumText", &KZUICloudDataLoadContainer::yearNumText)
        .Field("monthNumText", &KZUICloudDataLoadContainer::monthNumText)
        .Field("dayNumText", &KZUICloudDataLoadContainer::dayNumText)
        .Field("patternCountText", &KZUICloudDataLoadContainer::patternCountText)
        .Field("faceCountText", &KZUICloudDataLoadContainer::faceCountText)
        .Field("flagCountText", &KZUICloudDataLoadContainer::flagCountText)
        .Field("coinCountText", &KZUICloudDataLoadContainer::coinCountText)
        .Field("poleCountText", &KZUICloudDataLoadContainer::poleCountText)
        .Field("bestScoreText", &KZUICloudDataLoadContainer::bestScoreText)
        .Field("playCountText", &KZUICloudDataLoadContainer::playCountText)
        .Field("userLevelText", &KZUICloudDataLoadContainer::userLevelText)
        .Field("checkImg", &KZUICloudDataLoadContainer::checkImg)
        .Handler("OnClick", &KZUICloudDataLoadContainer::OnClick);
}
