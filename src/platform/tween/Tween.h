#pragma once
// The tweens of the running engine, for game code:
//   scaleTweenId = rt::Tween::Scale(icon, glm::vec3(1), 0.3f)
//                      .SetDelay(0.3f).SetEase(rt::Ease::OutElastic).SetUnscaled()
//                      .OnComplete([this] { OnIconShown(); })
//                      .Id();
//   rt::Tween::Cancel(scaleTweenId);  rt::Tween::CancelOwner(icon);
// Node tweens are owned by their node. See TweenEngine for timing, loops and cancelling.
// Without a running engine nothing starts (an error says so) and the builder is empty.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/TweenBuilder.h"
#include "platform/tween/TweenEngine.h"

namespace rt {

class Node;

class Tween {
public:
    static TweenBuilder<float> Value(const void* owner, float from, float to, float durationSeconds);
    static TweenBuilder<glm::vec4> Color(const void* owner, const glm::vec4& from, const glm::vec4& to,
                                         float durationSeconds);

    static TweenBuilder<glm::vec3> Move(Node* node, const glm::vec3& to, float durationSeconds);
    static TweenBuilder<float> MoveX(Node* node, float to, float durationSeconds);
    static TweenBuilder<float> MoveY(Node* node, float to, float durationSeconds);
    static TweenBuilder<float> MoveZ(Node* node, float to, float durationSeconds);
    static TweenBuilder<glm::vec3> MoveLocal(Node* node, const glm::vec3& to, float durationSeconds);
    static TweenBuilder<float> MoveLocalX(Node* node, float to, float durationSeconds);
    static TweenBuilder<float> MoveLocalY(Node* node, float to, float durationSeconds);
    static TweenBuilder<float> MoveLocalZ(Node* node, float to, float durationSeconds);
    // Local Euler angles in degrees.
    static TweenBuilder<glm::vec3> Rotate(Node* node, const glm::vec3& toDegrees, float durationSeconds);
    static TweenBuilder<float> RotateZ(Node* node, float toDegrees, float durationSeconds);
    static TweenBuilder<glm::vec3> Scale(Node* node, const glm::vec3& to, float durationSeconds);

    static bool Cancel(int id);
    static void CancelOwner(const void* owner);
    static bool IsTweening(const void* owner);
    static bool IsRunning(int id);

private:
    static TweenEngine* Engine(const char* what);
};

}  // namespace rt
