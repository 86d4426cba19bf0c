#pragma once
// PLACEHOLDER: the tween engine is being written; only what the frame loop calls is declared here.
namespace rt {
class Node;
class TweenEngine {
public:
    // Advances game-time tweens by deltaTime and unscaled ones by unscaledDeltaTime.
    void Update(float deltaTime, float unscaledDeltaTime) {}
    // Cancels every tween whose owner is this object (a node being destroyed, a behaviour...).
    void CancelOwner(const void* owner) {}
};
}  // namespace rt
