#pragma once
// One coin of the road. Shown at the far side (z = 5), it pops up out of the road and then hops
// one lane towards the cube's start side every 1.6 s, spinning, until the cube takes it (its value
// is paid), a car breaks it, or the run ends.
#include <glm/glm.hpp>

#include "platform/physics/TriggerListener.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

class KZTDCoin : public rt::Behaviour, public rt::TriggerListener {
public:
    static constexpr float HidePosY = -0.5f;
    static constexpr float ShowPosY = 1.0f;
    static constexpr float IdlePosY = 0.5f;
    static constexpr float ShowPosZ = 5.0f;
    static constexpr float EulerAngleSpeed = 90.0f;
    // One hop: up to this height and one lane towards the start side.
    static constexpr float JumpTopPosY = 1.5f;
    static constexpr float JumpDistanceZ = 1.0f;
    static constexpr float JumpInterval = 1.6f;
    static constexpr float JumpHalfDuration = 0.3f;

    int coinCount = 1;
    glm::vec3 vec3ShowScale{1.0f};
    glm::vec3 vec3HideScale{0.0f};
    glm::vec3 vec3JumpTopScale{1.0f};
    glm::vec3 vec3JumpBottomScale{1.0f};
    glm::vec3 vec3Pos{0.0f, HidePosY, 0.0f};
    glm::vec3 vec3EulerAngles{0.0f};

    void Create(int _coinCount);
    void Show();
    void StartPlayDeadBeginState();
    void StartResultBeginState();

    void Update() override;
    void OnTriggerEnter(rt::BoxCollider& other) override;

private:
    rt::Routine EnuCross();
    void StartEnuCross();
    // Ends the hopping and every tween of the coin.
    void StopMoving();
    void Hop();
};
