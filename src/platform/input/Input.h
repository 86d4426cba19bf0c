#pragma once
// What the player did this frame: fingers (mouse or touch), keys, a gamepad.
// Filled by the backend at the start of each frame (the headless one is fed by the driver).
// Positions are window pixels, origin at the top left.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace rt {

// The keys the game reads, and the gamepad's face and start buttons (PadA..PadStart; its B button
// is Escape and its shoulders are fingers on the screen halves). Letters and digits are there so
// the player can put run, brake, pause and the one switch on keys of their own.
enum class Key : uint8_t {
    Escape,
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Tab,
    Backspace,
    Shift,
    Control,
    PadA,
    PadX,
    PadY,
    PadStart,
    Count
};

// What the player last pressed with: the prompts on screen follow it.
enum class InputDevice : uint8_t { Pointer, Keyboard, Gamepad };

// A gamepad's button rather than a key of the keyboard.
constexpr bool IsGamepadKey(Key key) {
    return key == Key::PadA || key == Key::PadX || key == Key::PadY || key == Key::PadStart;
}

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
    // A gamepad's shoulder pressed (fed as a finger): the prompts turn to the gamepad's.
    void NoteGamepad() { lastDevice_ = InputDevice::Gamepad; }

    // Game side.
    const std::array<Finger, kMaxFingers>& Fingers() const { return fingers_; }
    int FingerCount() const;  // fingers held now
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    bool KeyPressed(Key key) const { return keys_[Index(key)].pressed; }    // went down this frame
    bool KeyReleased(Key key) const { return keys_[Index(key)].released; }  // went up this frame
    glm::vec2 LastTouchPosition() const { return lastTouch_; }
    InputDevice LastDevice() const { return lastDevice_; }
    // The key that went down this frame (the first one in key order), or Key::Count: what the
    // key remapping listens for.
    Key FirstKeyPressed() const;

private:
    struct KeyState {
        bool held = false, pressed = false, released = false;
    };
    static constexpr size_t Index(Key key) { return static_cast<size_t>(key); }
    Finger* Slot(int64_t id);

    std::array<Finger, kMaxFingers> fingers_{};
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    glm::vec2 lastTouch_{0.0f};
    InputDevice lastDevice_ = InputDevice::Pointer;
};

}  // namespace rt
