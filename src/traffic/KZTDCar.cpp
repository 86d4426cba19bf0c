/*
 * Drives one pooled car from its making through any number of trips along the road. Create runs
 * once, Show puts the car at a lane's entry with a velocity, and Update moves it each driving
 * frame until it passes the far end, then gives it back to the container and hides it. The
 * position lives in vec3MovePos and is copied to the node by PlaceAtMovePos, so a move that skips
 * the copy is not seen. Derived kinds replace UpdatePlayMove, while Update keeps the state check
 * and the return to the pool.
 */
#include "traffic/KZTDCar.h"

#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "flow/KZGameState.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "traffic/KZTDCarContainer.h"
#include "world/KZTDContainer.h"

namespace {
// The smoke's lifetime multiplier is drawn from this range at every showing.
constexpr float MinParticleStartLifetimeMultiplier = 0.8f;
constexpr float MaxParticleStartLifetimeMultiplier = 2.0f;

// Traffic keeps rolling through the start of the death sequence and the end of play. In a state
// not listed here Update returns early and the car stands where it is.
bool IsDrivingState(KZGameState state) {
    return state == KZGameState::PlayBegin || state == KZGameState::Play ||
           state == KZGameState::PlayDeadBegin || state == KZGameState::PlayEnd;
}
}  // namespace

bool KZTDCar::IsMoveRightLane(int laneIndex) {
    return laneIndex <= KZTDContainer::MaxMoveRightLaneIndex;
}

// The two unnamed paths are the turn signal templates, which only matter to a kind that overrides
// this method, such as KZTDCarChangeLane.
void KZTDCar::Create(int _level, const std::string& smokePref, const std::string&, const std::string&) {
    rt::Node* node = GetNode();
    // This reaches the tree as it stands now, before the smoke nodes below are added.
    rt::BoxCollider::SetLayerInTree(*node, KZConst::LayerCar);
    level = _level;
    vec3MovePos = glm::vec3(ShowPosRightX, ParkPosY, 0.0f);
    PlaceAtMovePos();

    arrSmokePS.clear();
    if (!arrVec3SmokeLocalPos.empty() && !smokePref.empty()) {
        rt::SceneLoader* loader = rt::SceneLoader::Current();
        for (const glm::vec3& localPos : arrVec3SmokeLocalPos) {
            rt::Node* smoke = loader != nullptr ? loader->Instantiate(smokePref, node) : nullptr;
            rt::ParticleSystem* ps = smoke != nullptr ? smoke->GetComponent<rt::ParticleSystem>() : nullptr;
            if (smoke != nullptr) smoke->SetLocalPosition(localPos);
            if (ps == nullptr)
                rt::Log::Error(node->Name() + ": the smoke template \"" + smokePref +
                               "\" gave no particle system; this car shows no smoke there");
            // A failed emitter is stored as null, so the entries keep the same order and count as
            // arrVec3SmokeLocalPos. Show skips the nulls.
            arrSmokePS.push_back(ps);
        }
    }
    shadowTrans = node->Find("Shadow");
}

void KZTDCar::Show(int laneIndex, KZTDCar* _frontCar) {
    GetNode()->SetActive(true);
    // Equal current and next lanes mean that the car is not changing lane.
    currLaneIndex_ = nextLaneIndex = laneIndex;
    frontCar = _frontCar;
    const float direction = LaneDirectionX(laneIndex);
    vec3MoveSpeed = glm::vec3(KZTDContainer::CarMoveSpeed * direction, 0.0f, 0.0f);
    const float entryX = IsMoveRightLane(laneIndex) ? ShowPosLeftX : ShowPosRightX;
    // Lane 2 gives x -12.0, z -2 and a positive speed; lane 6 gives x 12.6, z 2 and a negative
    // one. The y of 0 also brings the car down from its parking height.
    vec3MovePos = glm::vec3(entryX, 0.0f, KZTDContainer::LaneZ(laneIndex));
    PlaceAtMovePos();
    SetStraightYaw(laneIndex);

    if (!arrSmokePS.empty()) {
        // One draw serves all emitters of the car, so its exhausts match each other.
        const float lifetime =
            rt::Random::Range(MinParticleStartLifetimeMultiplier, MaxParticleStartLifetimeMultiplier);
        for (rt::ParticleSystem* ps : arrSmokePS) {
            if (ps == nullptr) continue;
            ps->startLifetimeMultiplier = lifetime;
            ps->Clear();
            ps->Play();
        }
    }
}

void KZTDCar::Hide() {
    GetNode()->SetActive(false);
}

void KZTDCar::Update() {
    const KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr || !IsDrivingState(game->currGameState)) return;
    // The smoothed frame time, as the traffic has always moved by. While game time stands
    // (pause, tutorial) the running mean still holds the last frames' times, so it is not used.
    const rt::Time& time = GetTime();
    if (time.deltaTime <= 0.0f) return;
    UpdatePlayMove(time.smoothDeltaTime);
    if (HasLeftRoad()) {
        if (KZTDCarContainer* container = KZTDCarContainer::Instance()) container->ReturnUsedCar(this);
        Hide();
    }
}

bool KZTDCar::HasLeftRoad() const {
    // The limits themselves still count as road: a car of lane 1 at exactly 10.0 stays, and leaves
    // at the first position beyond it.
    const float x = GetPosX();
    return IsMoveRightLane(currLaneIndex_) ? x > HidePosRightX : x < HidePosLeftX;
}

void KZTDCar::UpdatePlayMove(float deltaTime) {
    vec3MovePos += vec3MoveSpeed * deltaTime;
    PlaceAtMovePos();
}

int KZTDCar::GetShowLaneIndex(bool canMoveRight, int lastShownCarLaneIndex) {
    // Lane 8 is left to garbage trucks and taxis.
    constexpr int LastDrawnLane = 7;
    const int firstLane = canMoveRight ? 0 : KZTDContainer::MaxMoveRightLaneIndex + 1;
    // The upper bound is exclusive, so this draws from 0 to 7, or from 4 to 7 when canMoveRight is
    // false.
    const int drawn = rt::Random::Range(firstLane, LastDrawnLane + 1);
    if (drawn != lastShownCarLaneIndex) return drawn;
    // A repeated lane moves on by one instead of being drawn again: 5 becomes 6, and 7 wraps to
    // firstLane. The result therefore differs from the last lane without a loop.
    const int next = lastShownCarLaneIndex + 1;
    return next > LastDrawnLane ? firstLane : next;
}

float KZTDCar::GetPosX() const {
    return GetNode()->Position().x;
}

void KZTDCar::PlaceAtMovePos() {
    GetNode()->SetPosition(vec3MovePos);
}

void KZTDCar::SetStraightYaw(int laneIndex) {
    const float yaw = LaneYaw(laneIndex);
    GetNode()->SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    SetShadowYaw(yaw);
}

void KZTDCar::SetShadowYaw(float yaw) {
    // The yaw is noted even for a car without a shadow node.
    vec3ShadowEulerAngles.y = yaw;
    if (shadowTrans == nullptr) return;
    const glm::vec3 angles = shadowTrans->LocalEulerAngles();
    shadowTrans->SetLocalEulerAngles(glm::vec3(angles.x, yaw, angles.z));
}
