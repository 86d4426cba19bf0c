/*
 * Rolls the player's cube back and forth across the road and reacts to the car that hits it.
 * During Play a frame first settles the move state and speed from the two screen halves, then
 * turns the cube about its pivot edge; a finished quarter turn is snapped and scored, and the
 * tenth one starts a new crossing. The pose is held twice: vec3LocalPos and vec3LocalEulerAngles
 * keep the last completed roll, while the node shows the angle in between. Create has to come
 * first, and InitTrans before a new run, because StartPlayBeginState builds the first pivot from
 * the snapped position.
 */
#include "world/KZTDCharacter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "daily/KZDailyChallengeManager.h"
#include "data/KZDataManager.h"
#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/tween/Easing.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"
#include "stage/KZStageManager.h"
#include "stage/KZTDCanvas.h"
#include "stage/KZTDCanvasScoreContainer.h"
#include "stage/KZTDCanvasStageContainer.h"
#include "stage/KZTDCanvasStatBarContainer.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCoinContainer.h"
#include "world/KZTDContainer.h"
#include "world/KZTDUserContainer.h"
#include "world/play/KZUIPlayScreenLeftBtn.h"
#include "world/play/KZUIPlayScreenRightBtn.h"

namespace {
constexpr const char* TexAniRoutine = "EnuTexAni";

bool IsPlaying() {
    const KZGameManager* game = KZGameManager::Instance();
    return game != nullptr && game->currGameState == KZGameState::Play;
}

bool IsHeld(const KZUIPlayTouchInput* half) {
    return half != nullptr && half->isPointerDown;
}

// The rules of a stage, from the stage manager (which reads the stage files).
std::optional<KZStageConditionData> LoadStageConditionData(int level, int stageNum) {
    KZStageManager* stages = KZStageManager::Instance();
    // The rules are copied out, so the run keeps its own set. A missing manager and an unknown
    // stage both give an empty result, which the caller logs.
    const KZStageConditionData* condition = stages ? stages->GetStageConditionData(level, stageNum) : nullptr;
    if (condition == nullptr) return std::nullopt;
    return *condition;
}
}  // namespace

// ---- placement ----

void KZTDCharacter::Create() {
    rt::Node* node = GetNode();
    rigidbody = node->GetComponent<rt::BoxCollider>();
    meshFilter = node->GetComponent<rt::MeshRenderer>();
    if (rigidbody == nullptr)
        rt::Log::Error(node->Path() +
                       ": KZTDCharacter needs a BoxCollider (trigger) on its node, or no car can "
                       "ever touch the cube");
    if (meshFilter == nullptr) {
        rt::Log::Error(node->Path() +
                       ": KZTDCharacter needs a MeshRenderer on its node; the cube will be invisible");
    } else {
        // The cube's own material, so a new texture shows on it at once.
        if (!meshFilter->sharedMaterial) {
            meshFilter->sharedMaterial = std::make_shared<rt::Material>();
            meshFilter->sharedMaterial->name = "Character";
        }
        sharedMaterial = meshFilter->sharedMaterial;
    }

    const glm::vec3 scale = node->LocalScale();
    if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f)
        rt::Log::Warning(node->Path() +
                         ": the cube should have scale 1 so that one quarter turn moves it exactly "
                         "one lane");
    // Half the height puts the bottom face on the road at y = 0: scale 1 gives 0.5. The next line
    // lifts a lower cube a little, so scale 0.8 gives 0.4 + 0.2 * 0.25 = 0.45.
    vec3IntiLocalPos = glm::vec3(0.0f, scale.y * 0.5f, -5.0f);
    if (scale.y < 1.0f) vec3IntiLocalPos.y += (1.0f - scale.y) * 0.25f;
    node->SetLocalPosition(vec3IntiLocalPos);
    vec3LocalPos = vec3IntiLocalPos;
    vec3PivotPoint.z = vec3LocalPos.z + 0.5f * moveDirZ;

    if (!arrTexture.empty()) ShowTextureFrame(0);
}

// Resets the snapped pose together with the node; if only the node moved, the next roll would
// start from the old lane. Roll angle, direction and pivot are left to StartPlayBeginState.
void KZTDCharacter::InitTrans() {
    vec3LocalPos = vec3IntiLocalPos;
    vec3LocalEulerAngles = vec3InitLocalEulerAngles;
    GetNode()->SetLocalPosition(vec3LocalPos);
    GetNode()->SetLocalEulerAngles(vec3LocalEulerAngles);
}

float KZTDCharacter::GetLocalPosZ() const {
    return GetNode()->LocalPosition().z;
}

// ---- kind and texture ----

void KZTDCharacter::SetTexture(const std::vector<rt::TexturePtr>& _arrTexture,
                               KZCharacterType characterType) {
    arrTexture = _arrTexture;
    StopRoutine(TexAniRoutine);
    if (arrTexture.empty())
        rt::Log::Warning(GetNode()->Path() + ": SetTexture got no frames; the cube keeps its last picture");
    else
        ShowTextureFrame(0);

    // Patterns keep this mapping, as does a kind the switch does not name. rotSpeed is not touched
    // here: the new speeds take hold when a run starts or a move state is next set.
    rt::MeshShape mesh = allDirCubeMesh;
    switch (characterType) {
        case KZCharacterType::Face:
            mesh = faceCubeMesh;
            runRotSpeed = FaceRunSpeed;
            walkRotSpeed = FaceWalkSpeed;
            slowRotSpeed = FaceSlowSpeed;
            brakeRotSpeed = FaceBrakeSpeed;
            break;
        case KZCharacterType::Flag:
            mesh = faceCubeMesh;
            runRotSpeed = FlagRunSpeed;
            walkRotSpeed = FlagWalkSpeed;
            slowRotSpeed = FlagSlowSpeed;
            brakeRotSpeed = FlagBrakeSpeed;
            break;
        default:
            runRotSpeed = PatternRunSpeed;
            walkRotSpeed = PatternWalkSpeed;
            slowRotSpeed = PatternSlowSpeed;
            brakeRotSpeed = PatternBrakeSpeed;
            break;
    }
    if (meshFilter != nullptr) {
        meshFilter->mesh = nullptr;
        meshFilter->shape = mesh;
    }
    if (arrTexture.size() > 1) RestartTexAni();
}

void KZTDCharacter::ShowTextureFrame(int index) {
    if (sharedMaterial == nullptr || index < 0 || index >= static_cast<int>(arrTexture.size())) return;
    sharedMaterial->texture = arrTexture[static_cast<size_t>(index)];
}

void KZTDCharacter::RestartTexAni() {
    StopRoutine(TexAniRoutine);
    // An inactive cube starts no animation, so the home and play hooks must activate the node
    // before they call this.
    if (arrTexture.size() > 1 && GetNode()->ActiveInHierarchy()) StartRoutine(TexAniRoutine, EnuTexAni());
}

rt::Routine KZTDCharacter::EnuTexAni() {
    // Two frames alternate; three or more are picked at random (a pick may repeat).
    int frame = 0;
    while (true) {
        co_await rt::Wait(TexAniInterval);
        const int count = static_cast<int>(arrTexture.size());
        if (count < 2) co_return;
        frame = count == 2 ? 1 - frame : rt::Random::Range(0, count);
        ShowTextureFrame(frame);
    }
}

// ---- state hooks ----

void KZTDCharacter::StartHomeBeginState() {
    GetNode()->SetActive(true);
    InitTrans();
    if (arrTexture.size() > 1) RestartTexAni();
}

void KZTDCharacter::StartPlayBeginState() {
    GetNode()->SetActive(true);
    if (arrTexture.size() > 1) RestartTexAni();

    const KZGameManager* game = KZGameManager::Instance();
    // Cleared first, so that the endless mode does not inherit the last stage's rules. Empty rules
    // allow both running and braking and set no cycle target.
    stageConditionData.reset();
    if (game != nullptr && !game->IsInfinity()) {
        stageConditionData = LoadStageConditionData(game->currStageLevel, game->currStageNum);
        if (!stageConditionData)
            rt::Log::Error("KZTDCharacter.StartPlayBeginState: no rules for stage " +
                           std::to_string(game->currStageLevel) + "-" + std::to_string(game->currStageNum) +
                           "; the run plays without running or braking limits and cannot be cleared");
    }
    if (game == nullptr || !game->IsContinue()) cycle = 0;
    remnantStepCount = CrossingStepCount;
    moveDirZ = 1.0f;
    rollAngle = 0.0f;
    tempRotAngle = 0.0f;
    rotSpeed = walkRotSpeed;
    // Taken from the snapped position, so the cube must already be back at z = -5. The pivot is
    // then its leading bottom edge at -4.5, which fits moveDirZ = 1 and the +x axis.
    vec3PivotPoint = glm::vec3(0.0f, 0.0f, vec3LocalPos.z + 0.5f);
    vec3PivotAxis = glm::vec3(1.0f, 0.0f, 0.0f);
    vec3LocalEulerAngles = vec3InitLocalEulerAngles;
    moveState_ = KZCharacterMoveState::Walk;
    currStamina = MaxStamina;
}

void KZTDCharacter::StartPlayDeadBeginState() {
    // The cube disappears at the moment of the hit; the death burst takes its place.
    GetNode()->SetActive(false);
}

void KZTDCharacter::StartResultBeginState() {
    // Moves the cube home without activating it: after a death it stays hidden until the next home
    // or play hook.
    InitTrans();
}

// ---- per frame ----

void KZTDCharacter::Update() {
    if (!IsPlaying()) return;
    UpdatePlayRotSpeed();
    UpdatePlayMove();
}

void KZTDCharacter::SetMoveState(KZCharacterMoveState state, float speed) {
    moveState_ = state;
    rotSpeed = speed;
}

void KZTDCharacter::UpdatePlayRotSpeed() {
    // An empty bar: the slow roll lasts until the crossing ends, whatever is held.
    if (moveState_ == KZCharacterMoveState::Slow) return;

    // The right half is tested first, so holding both means running. Where the rules forbid
    // running, the state stays as it was and the left half is not looked at.
    if (IsHeld(KZUIPlayScreenRightBtn::Instance())) {
        const bool allowed = !stageConditionData || stageConditionData->canAccel;
        if (allowed && moveState_ != KZCharacterMoveState::Run)
            SetMoveState(KZCharacterMoveState::Run, runRotSpeed);
    } else if (IsHeld(KZUIPlayScreenLeftBtn::Instance())) {
        const bool allowed = !stageConditionData || stageConditionData->canBrake;
        if (allowed && moveState_ != KZCharacterMoveState::Brake)
            SetMoveState(KZCharacterMoveState::Brake, brakeRotSpeed);
    } else {
        UpdatePlayRotSpeedWalk();
        return;
    }

    // The choice goes by the state reached, not by the half held: with running forbidden, a held
    // right half leaves a walking cube in Walk and costs no stamina. Run and Brake pay from the
    // very frame in which they begin.
    switch (moveState_) {
        case KZCharacterMoveState::Run:
            UpdatePlayRotSpeedRun();
            break;
        case KZCharacterMoveState::Brake:
            UpdatePlayRotSpeedBrake();
            break;
        case KZCharacterMoveState::Walk:
            rotSpeed = walkRotSpeed;
            break;
        default:
            break;
    }
}

void KZTDCharacter::UpdatePlayRotSpeedRun() {
    if (KZDailyChallengeManager* daily = KZDailyChallengeManager::Instance()) daily->UpdateAccel();
    SpendStamina(runStaminaDecreaseSpeed);
}

void KZTDCharacter::UpdatePlayRotSpeedBrake() {
    if (KZDailyChallengeManager* daily = KZDailyChallengeManager::Instance()) daily->UpdateBrake();
    SpendStamina(brakeStaminaDecreaseSpeed);
}

void KZTDCharacter::UpdatePlayRotSpeedWalk() {
    SetMoveState(KZCharacterMoveState::Walk, walkRotSpeed);
}

void KZTDCharacter::SpendStamina(float perSecond) {
    // Scaled by time, so the frame rate does not matter: at the default rates a full bar lasts 100
    // / 50 = 2 s of running or 100 / 20 = 5 s of braking.
    currStamina -= perSecond * GetTime().deltaTime;
    if (currStamina <= 0.0f) {
        currStamina = 0.0f;
        // Slow makes UpdatePlayRotSpeed ignore both halves; only CompleteCrossing or the start of
        // a run lifts it.
        SetMoveState(KZCharacterMoveState::Slow, slowRotSpeed);
    }
    ShowStamina();
}

void KZTDCharacter::ShowStamina() {
    if (KZTDCanvas* canvas = KZTDCanvas::Instance())
        if (canvas->staminaContainer != nullptr)
            canvas->staminaContainer->SetCurrentPercent(currStamina / MaxStamina);
}

float KZTDCharacter::RollSpeedFactor(float angle) {
    // The curve is 1 - sqrt(1 - t * t), so the speed-up comes late: at 45 degrees the factor is 1
    // + 4 * 0.134, about 1.54, and at 90 it reaches 5. The angle stays within 0 to 90 because a
    // roll that passes 90 is completed and reset to 0.
    return rt::EaseBetween(rt::Ease::InCirc, 1.0f, TipSpeedFactor, angle / QuarterTurnAngle);
}

void KZTDCharacter::UpdatePlayMove() {
    const KZPlayManager* play = KZPlayManager::Instance();
    const float playSpeed = play != nullptr ? play->playSpeed : 1.0f;
    tempRotAngle = playSpeed * rotSpeed * GetTime().deltaTime * RollSpeedFactor(rollAngle);
    rollAngle += tempRotAngle;
    // Exactly 90 is still drawn as a pose, and the roll completes on the next frame that turns
    // further. However long a frame was, it completes one roll at most.
    if (rollAngle <= QuarterTurnAngle) {
        ApplyRollPose(rollAngle);
        return;
    }
    // The quarter turn is complete; what the frame rolled beyond it is dropped.
    CompleteRoll();
}

void KZTDCharacter::ApplyRollPose(float angle) {
    // The pose is worked out from the last snapped pose and the angle rolled so far rather than
    // by adding up each frame's small turns, so nothing drifts within a roll either. The axis is
    // +x or -x, so the turn only adds to the Euler x angle.
    const float signedAngle = angle * vec3PivotAxis.x;
    // Turning the centre about the edge lifts it and carries it over. In the first roll the arm
    // from the pivot is (0, 0.5, -0.5); at 90 degrees it is (0, 0.5, 0.5), so with the pivot at z
    // = -4.5 the centre lands at z = -4, just where CompleteRoll snaps it.
    const glm::mat3 turn = rt::EulerToMatrix(glm::vec3(signedAngle, 0.0f, 0.0f));
    rt::Node* node = GetNode();
    node->SetLocalPosition(vec3PivotPoint + turn * (vec3LocalPos - vec3PivotPoint));
    node->SetLocalEulerAngles(vec3LocalEulerAngles + glm::vec3(signedAngle, 0.0f, 0.0f));
}

void KZTDCharacter::CompleteRoll() {
    rollAngle = 0.0f;
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundTDStep();
    const bool isForward = moveDirZ > 0.0f;
    // The prints come before the crossing is settled, so the last roll of a slow crossing still
    // leaves slow prints; after CompleteCrossing the state would already be Walk.
    if (KZTDUserContainer* user = KZTDUserContainer::Instance())
        user->ShowFootstepPS(isForward, GetNode()->LocalPosition());

    // The snap: the exact lane and angle replace the frames' small turns.
    vec3LocalPos.z += isForward ? 1.0f : -1.0f;
    // The angle is not wrapped at 360: ten rolls take it from 90 to 990 and the ten back return it
    // to 90. Whole lanes and quarter turns are exact in a float, so the comparison with -5 below
    // holds.
    vec3LocalEulerAngles.x += isForward ? QuarterTurnAngle : -QuarterTurnAngle;
    GetNode()->SetLocalPosition(vec3LocalPos);
    GetNode()->SetLocalEulerAngles(vec3LocalEulerAngles);

    remnantStepCount -= 1;
    KZDataManager* data = KZDataManager::Instance();
    const KZGameManager* game = KZGameManager::Instance();
    const bool isInfinity = game == nullptr || game->IsInfinity();
    if (remnantStepCount <= 0) {
        // The tenth roll scores through CompleteCrossing and not as a step, so an endless crossing
        // is worth 9 * 1 + 10 = 19.
        CompleteCrossing();
    } else if (isInfinity && data != nullptr) {
        data->AddCurrentScore(StepScore);
    }
    if (KZTDCanvasScoreContainer* score = KZTDCanvasScoreContainer::Instance()) score->UpdateScores();
    // Back on the start sidewalk: a coin comes onto the road.
    if (vec3LocalPos.z <= -5.0f)
        if (KZTDCoinContainer* coins = KZTDCoinContainer::Instance()) coins->Show();
    // Must follow CompleteCrossing, which may flip moveDirZ. A roll that ends at z = -4 puts the
    // pivot at -3.5; the one that ends at z = 5 puts it at 4.5, behind the cube.
    vec3PivotPoint.z = vec3LocalPos.z + 0.5f * moveDirZ;
}

void KZTDCharacter::CompleteCrossing() {
    remnantStepCount = CrossingStepCount;
    // Tested before the flip below: only a crossing that came back completes a trip, so cycle goes
    // up on every second crossing.
    if (moveDirZ < 0.0f) cycle += 1;
    moveDirZ = -moveDirZ;
    // The axis has to turn with the direction; rolling back about +x would swing the cube below
    // the road.
    vec3PivotAxis.x = -vec3PivotAxis.x;
    vec3PivotPoint.z = vec3LocalPos.z + 0.5f * moveDirZ;
    currStamina = std::min(currStamina + restStaminaRecovery, MaxStamina);
    ShowStamina();
    if (moveState_ == KZCharacterMoveState::Slow) SetMoveState(KZCharacterMoveState::Walk, walkRotSpeed);

    KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr || game->IsInfinity()) {
        if (KZDataManager* data = KZDataManager::Instance()) data->AddCurrentScore(CrossingScore);
        return;
    }
    if (KZTDCanvas* canvas = KZTDCanvas::Instance())
        if (canvas->stageContainer != nullptr) canvas->stageContainer->SetCurrCycle(cycle);
    // A stage that asks for 3 cycles is cleared on the sixth crossing, with the cube back on the
    // start sidewalk. Without rules this is skipped and the run goes on.
    if (stageConditionData && cycle >= stageConditionData->cycle) {
        // Set before StartPlayEndState, so the flag is already up when the end state begins.
        // Control then returns to CompleteRoll, which still refreshes the scores and the pivot.
        game->isStageClear = true;
        if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance())
            analytics->StageClear(game->currStageLevel, game->currStageNum);
        game->StartPlayEndState();
    }
}

// ---- cars ----

int KZTDCharacter::LaneIndexAt(float z) {
    // Rounds to the nearest lane: z = -1.2 gives 2.8, so lane 3. The result is not clamped; the
    // start sidewalk at -5 gives -1.
    return static_cast<int>(std::lround(z - KZTDContainer::LaneZ(0)));
}

void KZTDCharacter::OnTriggerEnter(rt::BoxCollider& other) {
    if (other.layer != KZConst::LayerCar) return;
    // The side of the death burst follows the car's lane; a car object without a car behaviour
    // (a test's bare collider) is placed by where it is on the road.
    const rt::Node* carNode = other.GetNode();
    const KZTDCar* car = carNode != nullptr ? carNode->GetComponent<KZTDCar>() : nullptr;
    const int lane = car != nullptr ? car->currLaneIndex()
                                    : LaneIndexAt(carNode != nullptr ? carNode->Position().z : 0.0f);
    const bool isLeft2Right = lane <= KZTDContainer::MaxMoveRightLaneIndex;
    // The burst is placed at the cube's position, so it is started before the game enters the
    // death state and the cube is hidden.
    if (KZTDUserContainer* user = KZTDUserContainer::Instance()) user->PlayDeadEffect(isLeft2Right);
    if (KZGameManager* game = KZGameManager::Instance()) game->StartPlayDeadBeginState();
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundTDCharacterDeadCollision();
}
