#pragma once
// The player's cube. It never slides: it rolls over one of its bottom edges, a quarter turn at a
// time, along the road's crossing axis (z). Ten rolls carry it from the near sidewalk (z = -5)
// to the far one (z = +5); there it turns back and rolls home. The player only picks the speed:
// the right half of the screen runs, the left half brakes, neither walks. Running and braking
// spend stamina; an empty bar forces a slow roll until the crossing ends.
//
// Each roll is integrated per frame and snapped to the exact lane and angle when it completes,
// so rounding never builds up over a run. Positions are the user container's coordinates; the
// container sits at the world origin without rotation, so the roll's pivot is in the same space.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "data/KZCharacterType.h"
#include "platform/physics/TriggerListener.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "stage/KZStageConditionData.h"
#include "world/KZCharacterMoveState.h"

namespace rt {
class BoxCollider;
class MeshRenderer;
}  // namespace rt

class KZTDCharacter : public rt::Behaviour, public rt::TriggerListener {
public:
    // Roll speeds per kind, degrees per second before the tipping speed-up.
    static constexpr float PatternRunSpeed = 300.0f;
    static constexpr float PatternWalkSpeed = 100.0f;
    static constexpr float PatternSlowSpeed = 80.0f;
    static constexpr float PatternBrakeSpeed = 20.0f;
    static constexpr float FaceRunSpeed = 400.0f;
    static constexpr float FaceWalkSpeed = 100.0f;
    static constexpr float FaceSlowSpeed = 50.0f;
    static constexpr float FaceBrakeSpeed = 10.0f;
    static constexpr float FlagRunSpeed = 300.0f;
    static constexpr float FlagWalkSpeed = 120.0f;
    static constexpr float FlagSlowSpeed = 80.0f;
    static constexpr float FlagBrakeSpeed = 30.0f;

    static constexpr float MaxStamina = 100.0f;
    // Rolls in one crossing, and the angle of one roll.
    static constexpr int CrossingStepCount = 10;
    static constexpr float QuarterTurnAngle = 90.0f;
    // A quarter turn starts at the state's speed and ends at this many times it (easeInCirc).
    static constexpr float TipSpeedFactor = 5.0f;
    // Seconds between frames of the texture animation.
    static constexpr float TexAniInterval = 0.5f;
    // Score of a roll and of the roll that completes a crossing (endless mode).
    static constexpr int StepScore = 1;
    static constexpr int CrossingScore = 10;

    // Taken from the cube's own object by Create: its trigger volume (what cars touch), its
    // renderer (the mesh holder) and the renderer's material (shared: a texture change shows
    // at once).
    rt::BoxCollider* rigidbody = nullptr;
    rt::MeshRenderer* meshFilter = nullptr;
    rt::MaterialPtr sharedMaterial;

    // Set in the scene: the cube mapping for one picture (faces, flags) and the one that repeats
    // the texture on every side (patterns).
    rt::MeshShape faceCubeMesh = rt::MeshShape::FaceCube;
    rt::MeshShape allDirCubeMesh = rt::MeshShape::Cube;

    // The frames of the selected character; frame 0 shows at rest.
    std::vector<rt::TexturePtr> arrTexture;

    // The speeds of the current kind (these defaults hold until the first SetTexture).
    float runRotSpeed = 300.0f;
    float walkRotSpeed = 100.0f;
    float slowRotSpeed = 50.0f;
    float brakeRotSpeed = 20.0f;
    // The speed of the current move state.
    float rotSpeed = 100.0f;

    float restStaminaRecovery = 50.0f;        // given back at the end of every crossing
    float runStaminaDecreaseSpeed = 50.0f;    // per second of running
    float brakeStaminaDecreaseSpeed = 20.0f;  // per second of braking

    float tempRotAngle = 0.0f;  // rolled in the current frame
    float rollAngle = 0.0f;     // rolled so far in the current quarter turn, 0 to 90
    // The edge the cube rolls over (y = 0 is the road) and the axis it turns about.
    glm::vec3 vec3PivotPoint{0.0f, 0.0f, -4.5f};
    glm::vec3 vec3PivotAxis{1.0f, 0.0f, 0.0f};
    glm::vec3 vec3InitLocalEulerAngles{90.0f, 0.0f, 0.0f};
    glm::vec3 vec3LocalEulerAngles{90.0f, 0.0f, 0.0f};  // after the last completed roll
    int remnantStepCount = CrossingStepCount;           // rolls left in this crossing
    glm::vec3 vec3IntiLocalPos{0.0f, 0.5f, -5.0f};      // at rest
    glm::vec3 vec3LocalPos{0.0f, 0.5f, -5.0f};          // after the last completed roll
    float moveDirZ = 1.0f;                              // +1 going out, -1 coming back
    int cycle = 0;                                      // there-and-back trips this run
    // The rules of the stage being played; empty in the endless mode.
    std::optional<KZStageConditionData> stageConditionData;
    float currStamina = MaxStamina;

    KZCharacterMoveState moveState() const { return moveState_; }

    // Once, from KZTDUserContainer::Create.
    void Create();
    // The selected character changed (and at the first home of a launch).
    void SetTexture(const std::vector<rt::TexturePtr>& _arrTexture, KZCharacterType characterType);
    // Back at rest on the start sidewalk.
    void InitTrans();

    // State hooks, from KZTDUserContainer.
    void StartHomeBeginState();
    void StartPlayBeginState();
    void StartPlayDeadBeginState();
    void StartResultBeginState();

    float GetLocalPosZ() const;

    void Update() override;
    void OnTriggerEnter(rt::BoxCollider& other) override;

    // The move state from the two screen halves, then the roll; once a frame in Play.
    void UpdatePlayRotSpeed();
    void UpdatePlayMove();
    void UpdatePlayRotSpeedRun();
    void UpdatePlayRotSpeedBrake();
    void UpdatePlayRotSpeedWalk();

    // How many times the state's speed a quarter turn rolls at, `rollAngle` degrees into it:
    // 1 at the start, 5 as it tips over.
    static float RollSpeedFactor(float rollAngle);
    // The lane a car's collider is on, from where it is on the road (lane i at z = i - 4).
    static int LaneIndexAt(float z);

private:
    rt::Routine EnuTexAni();
    void RestartTexAni();
    void ShowTextureFrame(int index);
    void SetMoveState(KZCharacterMoveState state, float speed);
    void SpendStamina(float perSecond);
    void ShowStamina();
    void CompleteRoll();
    void CompleteCrossing();
    // The cube's pose `angle` degrees into the current quarter turn.
    void ApplyRollPose(float angle);

    KZCharacterMoveState moveState_ = KZCharacterMoveState::Walk;
};
