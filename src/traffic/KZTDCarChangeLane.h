#pragma once
// A car that, as soon as it is shown, picks a neighbouring lane of the same direction, blinks
// its turn signals and, once that lane has room 5 units ahead and behind, moves over on a
// diagonal with a yaw swing that eases out and back. Driving straight it follows the car ahead:
// full multiplied speed only while no car is close in front.
#include <glm/glm.hpp>

#include "platform/routine/Routine.h"
#include "traffic/KZTDCarMoveSpeedMultiplier.h"

namespace rt {
class ParticleSystem;
}

class KZTDCarChangeLane : public KZTDCarMoveSpeedMultiplier {
public:
    // The largest yaw away from straight during a change, and the room a change needs.
    static constexpr float MaxChangeLaneEulerAngle = 20.0f;
    static constexpr float MaxChangeLaneDistance = 5.0f;
    // Seconds between two tries to move over, drawn anew each time.
    static constexpr float MinChangeLaneTryInterval = 1.0f;
    static constexpr float MaxChangeLaneTryInterval = 2.0f;
    // Closer than this behind the front car, the car stops driving at full multiplied speed.
    static constexpr float FrontCarFollowDistance = 3.0f;

    // Set in the template: where the turn signals go for a change to the left or the right
    // (in the car's own frame left is -z, right is +z, front is -x).
    glm::vec3 vec3TurnSignalFrontLeft{0.0f};
    glm::vec3 vec3TurnSignalFrontRight{0.0f};
    glm::vec3 vec3TurnSignalBackLeft{0.0f};
    glm::vec3 vec3TurnSignalBackRight{0.0f};

    float changeLaneEulerAngle = 0.0f;
    float changeLaneTargetPosZ = 0.0f;
    int targetChangeLaneIndex = 0;
    rt::Node* turnSignalFrontTrans = nullptr;
    rt::Node* turnSignalBackTrans = nullptr;
    rt::ParticleSystem* turnSignalFrontPS = nullptr;
    rt::ParticleSystem* turnSignalBackPS = nullptr;

    void Create(int _level, const std::string& smokePref, const std::string& turnSignalFrontPref,
                const std::string& turnSignalBackPref) override;
    void Show(int laneIndex, KZTDCar* _frontCar) override;
    void Hide() override;
    void UpdatePlayMove(float deltaTime) override;
    std::string_view ClassName() const override { return "KZTDCarChangeLane"; }

    // Target lane and turn signal, then the plan starts.
    void CalcTargetChangeLane();
    // Moves over now if the target lane has room.
    void CalcMoveChangeLane();
    void FinishChangeLane();
    // The yaw for the change's progress, and the shadow's half turn.
    void SetChangeLaneEulerAngle(float startAngle, float endAngle);
    // The signals' side for a change from one lane to another: true for the left.
    static bool IsLeftChange(int fromLane, int toLane);

protected:
    rt::Routine EnuCalcChangeLane();

private:
    void MoveDiagonal(float deltaTime, float directionZ);
    // Whether `x` is more than `distance` ahead of (sign +1) or behind (sign -1) `fromX` in this
    // car's direction of travel.
    bool IsBeyond(float x, float fromX, float distance, float sign) const;
};
