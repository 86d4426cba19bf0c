/*
 * Forwards static tween calls to the TweenEngine of whichever engine is current at that moment.
 * Each call looks the engine up afresh through one private helper and keeps no pointer, so nothing
 * here goes stale when an engine ends. Calls that start a tween hand back the engine's builder, or
 * a default-built one when there is no engine; calls that cancel or query then do nothing or
 * answer false.
 */
#include "platform/tween/Tween.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace rt {

// `what` names the calling method for the error line: "MoveX" logs "Tween MoveX: no engine is
// running; the tween is not started". A null `what` keeps the lookup silent.
TweenEngine* Tween::Engine(const char* what) {
    // The rt:: is needed: inside Tween, plain Engine means this method, not the class.
    rt::Engine* engine = rt::Engine::Current();
    if (engine == nullptr && what != nullptr)
        Log::Error(std::string("Tween ") + what + ": no engine is running; the tween is not started");
    return engine ? &engine->Tweens() : nullptr;
}

// `owner` is an untyped address, and CancelOwner and IsTweening take the same kind of pointer to
// find the tween again.
TweenBuilder<float> Tween::Value(const void* owner, float from, float to, float durationSeconds) {
    TweenEngine* tweens = Engine("Value");
    return tweens ? tweens->Value(owner, from, to, durationSeconds) : TweenBuilder<float>();
}

// Both ends come from the caller, unlike the node tweens below, which pass only a target.
TweenBuilder<glm::vec4> Tween::Color(const void* owner, const glm::vec4& from, const glm::vec4& to,
                                     float durationSeconds) {
    TweenEngine* tweens = Engine("Color");
    return tweens ? tweens->Color(owner, from, to, durationSeconds) : TweenBuilder<glm::vec4>();
}

TweenBuilder<glm::vec3> Tween::Move(Node* node, const glm::vec3& to, float durationSeconds) {
    TweenEngine* tweens = Engine("Move");
    return tweens ? tweens->Move(node, to, durationSeconds) : TweenBuilder<glm::vec3>();
}

// The single-axis forms animate one float, so their builder is TweenBuilder<float>, where Move has
// a vec3 one.
TweenBuilder<float> Tween::MoveX(Node* node, float to, float durationSeconds) {
    TweenEngine* tweens = Engine("MoveX");
    return tweens ? tweens->MoveAxis(node, TweenAxis::X, to, durationSeconds) : TweenBuilder<float>();
}

TweenBuilder<float> Tween::MoveY(Node* node, float to, float durationSeconds) {
    TweenEngine* tweens = Engine("MoveY");
    return tweens ? tweens->MoveAxis(node, TweenAxis::Y, to, durationSeconds) : TweenBuilder<float>();
}

TweenBuilder<float> Tween::MoveZ(Node* node, float to, float durationSeconds) {
    TweenEngine* tweens = Engine("MoveZ");
    return tweens ? tweens->MoveAxis(node, TweenAxis::Z, to, durationSeconds) : TweenBuilder<float>();
}

TweenBuilder<glm::vec3> Tween::MoveLocal(Node* node, const glm::vec3& to, float durationSeconds) {
    TweenEngine* tweens = Engine("MoveLocal");
    return tweens ? tweens->MoveLocal(node, to, durationSeconds) : TweenBuilder<glm::vec3>();
}

TweenBuilder<float> Tween::MoveLocalX(Node* node, float to, float durationSeconds) {
    TweenEngine* tweens = Engine("MoveLocalX");
    return tweens ? tweens->MoveLocalAxis(node, TweenAxis::X, to, durationSeconds) : TweenBuilder<float>();
}

TweenBuilder<float> Tween::MoveLocalY(Node* node, float to, float durationSeconds) {
    TweenEngine* tweens = Engine("MoveLocalY");
    return tweens ? tweens->MoveLocalAxis(node, TweenAxis::Y, to, durationSeconds) : TweenBuilder<float>();
}

TweenBuilder<float> Tween::MoveLocalZ(Node* node, float to, float durationSeconds) {
    TweenEngine* tweens = Engine("MoveLocalZ");
    return tweens ? tweens->MoveLocalAxis(node, TweenAxis::Z, to, durationSeconds) : TweenBuilder<float>();
}

TweenBuilder<glm::vec3> Tween::Rotate(Node* node, const glm::vec3& toDegrees, float durationSeconds) {
    TweenEngine* tweens = Engine("Rotate");
    return tweens ? tweens->Rotate(node, toDegrees, durationSeconds) : TweenBuilder<glm::vec3>();
}

// Passes Z alone to RotateAxis, so the caller gives one angle instead of the three that Rotate
// takes.
TweenBuilder<float> Tween::RotateZ(Node* node, float toDegrees, float durationSeconds) {
    TweenEngine* tweens = Engine("RotateZ");
    return tweens ? tweens->RotateAxis(node, TweenAxis::Z, toDegrees, durationSeconds)
                  : TweenBuilder<float>();
}

TweenBuilder<glm::vec3> Tween::Scale(Node* node, const glm::vec3& to, float durationSeconds) {
    TweenEngine* tweens = Engine("Scale");
    return tweens ? tweens->Scale(node, to, durationSeconds) : TweenBuilder<glm::vec3>();
}

// Without an engine there is nothing to cancel or ask about: no message.
bool Tween::Cancel(int id) {
    TweenEngine* tweens = Engine(nullptr);
    // The null test comes first and short-circuits, so without an engine the id is never looked at
    // and the result is false.
    return tweens && tweens->Cancel(id);
}

void Tween::CancelOwner(const void* owner) {
    if (TweenEngine* tweens = Engine(nullptr)) tweens->CancelOwner(owner);
}

bool Tween::IsTweening(const void* owner) {
    TweenEngine* tweens = Engine(nullptr);
    return tweens && tweens->IsTweening(owner);
}

// Asks about one tween by its id, where IsTweening asks by owner; false also covers the case of no
// engine.
bool Tween::IsRunning(int id) {
    TweenEngine* tweens = Engine(nullptr);
    return tweens && tweens->IsRunning(id);
}

}  // namespace rt
