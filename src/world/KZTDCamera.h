#pragma once
// The main camera's three poses: home (also the result screen), play with traffic from one side,
// and play with traffic from both sides. The play poses are fitted once to the screen's shape so
// that tall phones and squarish tablets both frame the whole road; every move is a tween of
// position and rotation (easeInOutQuad, game time). The lens follows the view's shape and the
// camera's pose every frame (KZTDCameraLens), so no window shape puts the cube off screen.
#include <glm/glm.hpp>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Camera;
}  // namespace rt

class KZTDCamera : public rt::Behaviour, public rt::Singleton<KZTDCamera> {
public:
    static constexpr float HomeMoveDuration = 0.6f;
    static constexpr float PlayMoveDuration = 2.0f;  // the length of PlayBegin

    // One set of fitted play values; the table's two ends and the blend between them.
    struct PlayPoseFit {
        float oneDirPosX;
        float oneDirEulerZ;
        glm::vec3 bothDirPos;
        glm::vec3 bothDirEulerAngles;
    };
    // Height-to-width ratio r of the screen: tall values from 16/9 up, squarish up to 4/3,
    // component-wise linear in between.
    static PlayPoseFit FitForRatio(float heightToWidth);

    glm::vec3 vec3HomePos{0.0f};
    glm::vec3 vec3HomeEulerAngles{0.0f};
    glm::vec3 vec3PlayOneDirPos{3.0f, 15.0f, -6.0f};
    glm::vec3 vec3PlayOneDirEulerAngles{70.0f, 0.0f, 10.0f};
    glm::vec3 vec3PlayBothDirPos{0.0f};
    glm::vec3 vec3PlayBothDirEulerAngles{0.0f};
    bool isBothDir = false;
    // The scene's vertical field of view, taken by Create; the lens is fitted from it.
    float sceneFieldOfView = 60.0f;

    void Create();
    void LateUpdate() override { FitLens(); }
    void StartHomeBeginState();
    void StartPlayBeginState();
    void StartResultBeginState();
    void StartPlayWaveBeginMode() {}
    void StartPlayWaveEndMode() {}
    // Traffic now comes from both sides (the endless spawner at wave 3).
    void ChangePOVForBothDirection();

private:
    // Sets the camera's field of view for the view's shape and the camera's pose of this frame.
    void FitLens();
    void MoveTo(const glm::vec3& position, const glm::vec3& eulerAngles, float durationSeconds);

    rt::Camera* lens = nullptr;
};
