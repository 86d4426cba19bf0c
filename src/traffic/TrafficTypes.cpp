/*
 * Registers the traffic components by name, together with the base each one inherits from and the
 * fields that are exposed for it. Each base is registered ahead of the types that inherit from it.
 */
#include "traffic/TrafficTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarChangeLane.h"
#include "traffic/KZTDCarContainer.h"
#include "traffic/KZTDCarGarbageTruck.h"
#include "traffic/KZTDCarInfinityController.h"
#include "traffic/KZTDCarMoveSpeedMultiplier.h"
#include "traffic/KZTDCarStageController.h"
#include "traffic/KZTDCarTaxi.h"
#include "traffic/KZTDCoin.h"
#include "traffic/KZTDCoinContainer.h"

void RegisterTrafficTypes(rt::TypeRegistry& registry) {
    registry.Register<KZTDCar>("KZTDCar").Field("arrVec3SmokeLocalPos", &KZTDCar::arrVec3SmokeLocalPos);
    // Only the multiplier is exposed; isMoveSpeedMultiplied is run-time state that Show sets.
    registry.Register<KZTDCarMoveSpeedMultiplier>("KZTDCarMoveSpeedMultiplier")
        .Inherit<KZTDCar>()
        .Field("moveSpeedMultiplier", &KZTDCarMoveSpeedMultiplier::moveSpeedMultiplier);
    // The truck adds no field of its own, so its speed comes from the inherited
    // moveSpeedMultiplier.
    registry.Register<KZTDCarGarbageTruck>("KZTDCarGarbageTruck").Inherit<KZTDCarMoveSpeedMultiplier>();
    registry.Register<KZTDCarChangeLane>("KZTDCarChangeLane")
        .Inherit<KZTDCarMoveSpeedMultiplier>()
        .Field("vec3TurnSignalFrontLeft", &KZTDCarChangeLane::vec3TurnSignalFrontLeft)
        .Field("vec3TurnSignalFrontRight", &KZTDCarChangeLane::vec3TurnSignalFrontRight)
        .Field("vec3TurnSignalBackLeft", &KZTDCarChangeLane::vec3TurnSignalBackLeft)
        .Field("vec3TurnSignalBackRight", &KZTDCarChangeLane::vec3TurnSignalBackRight);
    registry.Register<KZTDCarTaxi>("KZTDCarTaxi").Inherit<KZTDCarChangeLane>();
    registry.Register<KZTDCarContainer>("KZTDCarContainer");
    registry.Register<KZTDCarInfinityController>("KZTDCarInfinityController");
    registry.Register<KZTDCarStageController>("KZTDCarStageController");
    // Coins and their container expose no fields, because their Create methods derive values from
    // the slot number and find children by name.
    registry.Register<KZTDCoin>("KZTDCoin");
    registry.Register<KZTDCoinContainer>("KZTDCoinContainer");
}
