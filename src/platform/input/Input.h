#pragma once
// What the player did this frame: fingers (mouse or touch), keys, a gamepad.
// Filled by the backend at the start of each frame (the headless one is fed by the driver).
// Positions are window pixels, origin at the top left.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace rt {

enum class Key : uint8_t { Escape, Left, Right, Up, Down, Space, Enter, F11, Count };

struct Finger {
    int64_t id = -1;  // -1: slot unused. The mouse is finger 0.
    glm::vec2 position{0.0f};
    bool down = false;  // held now
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

class Input {
public:
    static constexpr int kMaxFingers = 10;

    static Input& Current();

    // Backend side: call BeginFrame once a frame before feeding the frame's events.
    void BeginFrame();
    void PressFinger(int64_t id, glm::vec2 position);
    void MoveFinger(int64_t id, glm::vec2 position);
    void ReleaseFinger(int64_t id, glm::vec2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void ReleaseEverything();  // window lost focus

    // Game side.
    const std::array<Finger, kMaxFingers>& Fingers() const { return fingers_; }
    int FingerCount() const;  // fingers held now
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    bool KeyPressed(Key key) const { return keys_[Index(key)].pressed; }    // went down this frame
    bool KeyReleased(Key key) const { return keys_[Index(key)].released; }  // went up this frame
    glm::vec2 LastTouchPosition() const { return lastTouch_; }

private:
    struct KeyState {
        bool held = false, pressed = false, released = false;
    };
    static constexpr size_t Index(Key key) { return static_cast<size_t>(key); }
    Finger* Slot(int64_t id);

    std::array<Finger, kMaxFingers> fingers_{};
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    glm::vec2 lastTouch_{0.0f};
};

}  // namespace rt
