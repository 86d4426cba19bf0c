/*
 * Moves a car over to one neighbouring lane per showing. Show leads to CalcTargetChangeLane, which
 * picks the lane, starts the signals and starts a routine that calls CalcMoveChangeLane every one
 * to two seconds until there is room. That call only sets nextLaneIndex, and the per-frame
 * UpdatePlayMove sees the difference from currLaneIndex_ and drives the diagonal until
 * FinishChangeLane makes the two equal again. While they differ, the car counts as being in both
 * lanes for IsSameLane, so other cars looking for the last car of either lane find it.
 */
#include "traffic/KZTDCarChangeLane.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/Easing.h"
#include "traffic/KZTDCarContainer.h"
#include "world/KZTDContainer.h"

namespace {
// An empty template path makes a car without that signal (cars built in code).
rt::ParticleSystem* MakeSignal(const std::string& path, rt::Node& car, rt::Node*& trans) {
    trans = nullptr;
    if (path.empty()) return nullptr;
    rt::SceneLoader* loader = rt::SceneLoader::Current();
    trans = loader != nullptr ? loader->Instantiate(path, &car) : nullptr;
    rt::ParticleSystem* ps = trans != nullptr ? trans->GetComponent<rt::ParticleSystem>() : nullptr;
    // A node without a particle system leaves trans set while the result is null, so callers test
    // the node and the emitter separately.
    if (ps == nullptr) {
        rt::Log::Error(car.Name() + ": the turn signal template \"" + path +
                       "\" gave no particle system; this car changes lane without blinking");
        return nullptr;
    }
    // Keeps the signal dark until CalcTargetChangeLane plays it.
    ps->Stop();
    return ps;
}

void StopSignal(rt::ParticleSystem* ps) {
    if (ps == nullptr) return;
    // Clearing and rewinding make the next Play of this pooled car begin afresh, with no particles
    // left from the last change.
    ps->Stop(rt::ParticleStopBehavior::StopEmittingAndClear);
    ps->SetPlaybackTime(0.0f);
}

// Brings an angle into the range from 0 to 360, since fmod keeps the sign of its input: -20
// becomes 340 and 380 becomes 20.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}
}  // namespace

void KZTDCarChangeLane::Create(int _level, const std::string& smokePref,
                               const std::string& turnSignalFrontPref,
                               const std::string& turnSignalBackPref) {
    // The signals are made before the base Create, so they already hang under the car when
    // KZTDCar::Create sets the layer through its tree.
    turnSignalFrontPS = MakeSignal(turnSignalFrontPref, *GetNode(), turnSignalFrontTrans);
    turnSignalBackPS = MakeSignal(turnSignalBackPref, *GetNode(), turnSignalBackTrans);
    KZTDCarMoveSpeedMultiplier::Create(_level, smokePref, turnSignalFrontPref, turnSignalBackPref);
}

void KZTDCarChangeLane::Show(int laneIndex, KZTDCar* _frontCar) {
    // This has to come first, because the choice of target reads currLaneIndex_, which the showing
    // sets.
    KZTDCarMoveSpeedMultiplier::Show(laneIndex, _frontCar);
    CalcTargetChangeLane();
}

void KZTDCarChangeLane::Hide() {
    // The routine loops without end, so it is stopped here. Otherwise an idle car could go on
    // planning a change, and the next Show starts the routine anew.
    StopRoutine("EnuCalcChangeLane");
    KZTDCarMoveSpeedMultiplier::Hide();
}

bool KZTDCarChangeLane::IsLeftChange(int fromLane, int toLane) {
    // Cars of lanes 0 to 3 face +x: a higher lane is on their left. The others face -x.
    const bool toHigher = toLane > fromLane;
    // From lane 1 to 2 is a left change, from 5 to 6 a right one and from 5 to 4 a left one.
    return IsMoveRightLane(fromLane) ? toHigher : !toHigher;
}

void KZTDCarChangeLane::CalcTargetChangeLane() {
    changeLaneEulerAngle = 0.0f;
    changeLaneTargetPosZ = 0.0f;
    // A neighbouring lane of the same direction; the edge lanes of each direction have one.
    constexpr int LastLane = KZTDContainer::LaneCount - 1;
    constexpr int LastMoveRightLane = KZTDContainer::MaxMoveRightLaneIndex;
    const int lane = currLaneIndex_;
    // Lanes 0 and 4 can only go up and lanes 3 and 8 only down; lane 6 draws between 5 and 7. The
    // target never crosses to the other direction, so the sign of travel and the straight yaw hold
    // throughout the change.
    if (lane == 0 || lane == LastMoveRightLane + 1)
        targetChangeLaneIndex = lane + 1;
    else if (lane == LastMoveRightLane || lane == LastLane)
        targetChangeLaneIndex = lane - 1;
    else
        targetChangeLaneIndex = rt::Random::Range(0, 2) == 0 ? lane - 1 : lane + 1;

    const bool isLeft = IsLeftChange(lane, targetChangeLaneIndex);
    if (turnSignalFrontTrans != nullptr)
        turnSignalFrontTrans->SetLocalPosition(isLeft ? vec3TurnSignalFrontLeft : vec3TurnSignalFrontRight);
    if (turnSignalBackTrans != nullptr)
        turnSignalBackTrans->SetLocalPosition(isLeft ? vec3TurnSignalBackLeft : vec3TurnSignalBackRight);
    if (turnSignalFrontPS != nullptr) turnSignalFrontPS->Play();
    if (turnSignalBackPS != nullptr) turnSignalBackPS->Play();
    StartRoutine("EnuCalcChangeLane", EnuCalcChangeLane());
}

rt::Routine KZTDCarChangeLane::EnuCalcChangeLane() {
    for (;;) {
        co_await rt::Wait(rt::Random::Range(MinChangeLaneTryInterval, MaxChangeLaneTryInterval));
        // The first test keeps a change in progress from being planned again. The second ends the
        // tries after a finished change, when current, next and target lane are all equal, and the
        // loop then just waits until Hide.
        if (nextLaneIndex == currLaneIndex_ && targetChangeLaneIndex != nextLaneIndex) CalcMoveChangeLane();
    }
}

bool KZTDCarChangeLane::IsBeyond(float x, float fromX, float distance, float sign) const {
    // For a car driving towards -x at x 2 and another at -4, (-4 - 2) * -1 gives 6, so with sign
    // +1 the other is more than 5 ahead. Sign -1 turns the same test into "behind".
    const float ahead = (x - fromX) * LaneDirectionX(currLaneIndex_) * sign;
    return ahead > distance;
}

void KZTDCarChangeLane::CalcMoveChangeLane() {
    KZTDCarContainer* container = KZTDCarContainer::Instance();
    // Without a container the lane is taken as empty and the change goes ahead.
    KZTDCar* lastCar = container != nullptr ? container->GetLastSameLineCar(targetChangeLaneIndex) : nullptr;
    const float x = GetPosX();
    bool start = false;
    if (lastCar == nullptr) {
        frontCar = nullptr;
        start = true;
    } else if (IsBeyond(lastCar->GetPosX(), x, MaxChangeLaneDistance, +1.0f)) {
        // Room behind the last car of the lane: merge behind it.
        frontCar = lastCar;
        start = true;
    } else if (IsBeyond(lastCar->GetPosX(), x, MaxChangeLaneDistance, -1.0f)) {
        // The last car is well behind: merge in front of it, if its own front car leaves room.
        KZTDCar* lastFront = lastCar->frontCar;
        // A front car that has left the road keeps its pointer but is inactive, so both cases
        // count as no car there.
        const bool lastFrontGone = lastFront == nullptr || !lastFront->GetNode()->ActiveInHierarchy();
        if (lastFrontGone) {
            frontCar = nullptr;
            // The follow chain is relinked on both sides: the last car now follows this one, which
            // has nobody ahead.
            lastCar->frontCar = this;
            start = true;
        } else if (IsBeyond(lastFront->GetPosX(), x, MaxChangeLaneDistance, +1.0f)) {
            // This car is inserted between the two, and needs more than 5 units to each of them.
            frontCar = lastFront;
            lastCar->frontCar = this;
            start = true;
        }
    }
    // With too little room nothing changes, and the routine tries again after its next wait.
    if (start) nextLaneIndex = targetChangeLaneIndex;
    if (nextLaneIndex == targetChangeLaneIndex) {
        isMoveSpeedMultiplied = true;
        changeLaneTargetPosZ = KZTDContainer::LaneZ(targetChangeLaneIndex);
    }
}

void KZTDCarChangeLane::MoveDiagonal(float deltaTime, float directionZ) {
    // Normalising keeps the speed along the diagonal equal to the straight multiplied speed. With
    // x and z both 1, each axis gets about 0.71 of it.
    const glm::vec3 direction = glm::normalize(glm::vec3(LaneDirectionX(currLaneIndex_), 0.0f, directionZ));
    vec3MoveSpeed = direction * (KZTDContainer::CarMoveSpeed * moveSpeedMultiplier);
    vec3MovePos += vec3MoveSpeed * deltaTime;
}

void KZTDCarChangeLane::UpdatePlayMove(float deltaTime) {
    // Plus or minus 1 during a change, 0 when driving straight.
    const int d = nextLaneIndex - currLaneIndex_;
    const bool movesRight = IsMoveRightLane(currLaneIndex_);
    if (d == 1 || d == -1) {
        const float directionZ = static_cast<float>(d);
        MoveDiagonal(deltaTime, directionZ);
        // The test follows the direction of the change, as a step can overshoot the centre line.
        // FinishChangeLane removes the overshoot.
        const bool arrived =
            d > 0 ? vec3MovePos.z > changeLaneTargetPosZ : vec3MovePos.z < changeLaneTargetPosZ;
        if (arrived) {
            FinishChangeLane();
        } else {
            // Towards +z a car of lanes 0 to 3 swings from 180 to 160, one of lanes 4 to 8 from 0
            // to 20; towards -z the other way.
            const float straight = LaneYaw(currLaneIndex_);
            const float swing = (movesRight ? -directionZ : directionZ) * MaxChangeLaneEulerAngle;
            SetChangeLaneEulerAngle(straight, straight + swing);
        }
    } else {
        const float x = GetPosX();
        if (isMoveSpeedMultiplied) {
            vec3MovePos += vec3MoveSpeed * deltaTime * moveSpeedMultiplier;
            // Measured from where this car was before the move, as it always has been.
            if (frontCar != nullptr && frontCar->GetNode()->ActiveInHierarchy()) {
                const float frontAhead = (frontCar->GetPosX() - x) * LaneDirectionX(currLaneIndex_);
                // The flag is not raised again when the gap grows; that happens only once the
                // front car is null or inactive. This keeps the car from switching speed back and
                // forth around 3 units.
                if (frontAhead < FrontCarFollowDistance) isMoveSpeedMultiplied = false;
            }
        } else {
            vec3MovePos += vec3MoveSpeed * deltaTime;
            if (frontCar == nullptr || !frontCar->GetNode()->ActiveInHierarchy())
                isMoveSpeedMultiplied = true;
        }
    }
    PlaceAtMovePos();
}

void KZTDCarChangeLane::SetChangeLaneEulerAngle(float startAngle, float endAngle) {
    // 0 on the old lane's centre line, 1 on the target's.
    const float progress = 1.0f - std::fabs(changeLaneTargetPosZ - vec3MovePos.z);
    // The first half swings out to endAngle and the second half returns to startAngle; doubling
    // stretches each half to a full 0 to 1 for its curve.
    const float angle =
        progress < 0.5f ? rt::EaseBetween(rt::Ease::OutCubic, startAngle, endAngle, 2.0f * progress)
                        : rt::EaseBetween(rt::Ease::InQuad, endAngle, startAngle, 2.0f * (progress - 0.5f));
    changeLaneEulerAngle = angle;
    GetNode()->SetEulerAngles(glm::vec3(0.0f, angle, 0.0f));

    // The shadow turns in the world by half of the car's swing away from straight.
    const float e = WrapDegrees(GetNode()->EulerAngles().y);
    float shadowYaw;
    // The shadow is a child of the car, so its local yaw adds to the car's. A car at 160 gets 190,
    // which is 350 in the world, or -10 for a swing of -20. In the other direction a car at 20
    // gets -10, which leaves 10, and one at 340 gets 10, which leaves 350.
    if (IsMoveRightLane(nextLaneIndex))
        shadowYaw = (180.0f - e) * 0.5f + 180.0f;
    else
        shadowYaw = e > 180.0f ? (360.0f - e) * 0.5f : -e * 0.5f;
    SetShadowYaw(shadowYaw);
}

void KZTDCarChangeLane::FinishChangeLane() {
    // From here on the lanes are equal, so the next frame takes the straight branch of
    // UpdatePlayMove. The lines below read the new lane.
    currLaneIndex_ = nextLaneIndex;
    vec3MovePos.z = KZTDContainer::LaneZ(currLaneIndex_);
    vec3MoveSpeed = glm::vec3(
        KZTDContainer::CarMoveSpeed * moveSpeedMultiplier * LaneDirectionX(currLaneIndex_), 0.0f, 0.0f);
    changeLaneEulerAngle = 0.0f;
    SetStraightYaw(currLaneIndex_);
    StopSignal(turnSignalFrontPS);
    StopSignal(turnSignalBackPS);
}
