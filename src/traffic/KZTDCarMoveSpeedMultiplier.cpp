/*
 * Scales a car's speed when it is shown and, for a multiplier above 1, starts a routine that casts
 * a ray along the lane until it meets a car. That first hit settles the speed and ends the
 * routine; hiding the car stops it early.
 */
#include "traffic/KZTDCarMoveSpeedMultiplier.h"

#include "flow/KZConst.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Node.h"
#include "world/KZTDContainer.h"

void KZTDCarMoveSpeedMultiplier::Show(int laneIndex, KZTDCar* _frontCar) {
    KZTDCar::Show(laneIndex, _frontCar);
    // Scaled after the base Show, so the multiplier acts on the speed that call leaves behind.
    vec3MoveSpeed *= moveSpeedMultiplier;
    isMoveSpeedMultiplied = true;
    if (moveSpeedMultiplier > 1.0f) StartRoutine("EnuCheckFontCarDistance", EnuCheckFontCarDistance());
}

void KZTDCarMoveSpeedMultiplier::Hide() {
    StopRoutine("EnuCheckFontCarDistance");
    KZTDCar::Hide();
}

rt::Routine KZTDCarMoveSpeedMultiplier::EnuCheckFontCarDistance() {
    for (;;) {
        co_await rt::Wait(FrontCarCheckInterval);
        // The ray follows the current lane only, so a car between lanes waits for a later check.
        if (nextLaneIndex != currLaneIndex_) continue;  // changing lane
        const rt::PhysicsWorld* physics = rt::PhysicsWorld::Current();
        if (physics == nullptr) continue;
        const float direction = LaneDirectionX(currLaneIndex_);
        rt::RaycastHit hit;
        if (!physics->Raycast(GetNode()->Position(), glm::vec3(direction, 0.0f, 0.0f), FrontCarCheckDistance,
                              KZConst::LayerMaskCar, &hit))
            continue;
        // A plain car ahead: drop to the standard speed. Another multiplier car: keep our own
        // speed. Either way the check is over for this run.
        const rt::Node* other = hit.collider != nullptr ? hit.collider->GetNode() : nullptr;
        const bool isMultiplier =
            other != nullptr && other->GetComponent<KZTDCarMoveSpeedMultiplier>() != nullptr;
        // With a multiplier of 1.5, a plain car ahead gives 1.0 times CarMoveSpeed and a
        // multiplier car 1.5 times.
        const float speed = KZTDContainer::CarMoveSpeed * (isMultiplier ? moveSpeedMultiplier : 1.0f);
        vec3MoveSpeed = glm::vec3(speed * direction, 0.0f, 0.0f);
        co_return;
    }
}
