/*
 * Ties the world's component classes to the text names scene files use for them, all in one
 * function that fills the registry it is given. Register names a class, and the Field and Handler
 * calls chained on it add the members that can be set or called by name. The strings are separate
 * from the C++ identifiers, so renaming a member leaves its scene name as it was.
 */
#include "world/WorldTypes.h"

#include "platform/resources/TextureField.h"
#include "platform/scene/TypeRegistry.h"
#include "world/KZCharacterMoveState.h"
#include "world/KZTDBgContainer.h"
#include "world/KZTDBgScenery.h"
#include "world/KZTDBgTrafficSign.h"
#include "world/KZTDCamera.h"
#include "world/KZTDCameraShake.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDContainer.h"
#include "world/KZTDPS.h"
#include "world/KZTDUserContainer.h"
#include "world/play/KZUIPlayPanel.h"
#include "world/play/KZUIPlayPauseContainer.h"
#include "world/play/KZUIPlayScreenLeftBtn.h"
#include "world/play/KZUIPlayScreenRightBtn.h"
#include "world/play/KZUITutoContainer.h"

void RegisterWorldTypes(rt::TypeRegistry& registry) {
    // The world root, the camera, the road and its traffic light, the effects.
    registry.Register<KZTDContainer>("KZTDContainer");
    registry.Register<KZTDCamera>("KZTDCamera");
    registry.Register<KZTDBgContainer>("KZTDBgContainer");
    registry.Register<KZTDBgTrafficSign>("KZTDBgTrafficSign")
        .Field("green", &KZTDBgTrafficSign::green)
        .Field("yellow", &KZTDBgTrafficSign::yellow)
        .Field("red", &KZTDBgTrafficSign::red);
    registry.Register<KZTDBgScenery>("KZTDBgScenery")
        .Field("roadLength", &KZTDBgScenery::roadLength)
        .Field("buildingRows", &KZTDBgScenery::buildingRows);
    // No fields are registered, so the footprint offsets and angles start from the header's
    // initialisers.
    registry.Register<KZTDUserContainer>("KZTDUserContainer");
    registry.Register<KZTDPS>("KZTDPS");
    // The camera's jolt when a car hits the cube.
    registry.Register<KZTDCameraShake>("KZTDCameraShake");

    // The cube and the play input.
    registry.Enum<KZCharacterMoveState>("KZCharacterMoveState", {{"None", KZCharacterMoveState::None},
                                                                 {"Brake", KZCharacterMoveState::Brake},
                                                                 {"Slow", KZCharacterMoveState::Slow},
                                                                 {"Walk", KZCharacterMoveState::Walk},
                                                                 {"Run", KZCharacterMoveState::Run},
                                                                 {"End", KZCharacterMoveState::End}});
    registry.Register<KZTDCharacter>("KZTDCharacter")
        .Field("faceCubeMesh", &KZTDCharacter::faceCubeMesh)
        .Field("allDirCubeMesh", &KZTDCharacter::allDirCubeMesh)
        .Field("arrTexture", &KZTDCharacter::arrTexture);
    // The halves are registered one by one; their shared base has a pure virtual KeyboardKey and
    // cannot be created itself.
    registry.Register<KZUIPlayScreenLeftBtn>("KZUIPlayScreenLeftBtn");
    registry.Register<KZUIPlayScreenRightBtn>("KZUIPlayScreenRightBtn");
    // Needs no fields, since the panel reaches both halves and the pause overlay through their
    // singletons.
    registry.Register<KZUIPlayPanel>("KZUIPlayPanel");
    registry.Register<KZUIPlayPauseContainer>("KZUIPlayPauseContainer")
        .Handler("OnClick", &KZUIPlayPauseContainer::OnClick);
    // Left unset, closeBtnTrans stays null: Create logs an error, and Show and Hide skip the
    // button's tween.
    registry.Register<KZUITutoContainer>("KZUITutoContainer")
        .Field("closeBtnTrans", &KZUITutoContainer::closeBtnTrans)
        .Handler("OnClickClose", &KZUITutoContainer::OnClickClose);
}
