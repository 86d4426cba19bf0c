/*
 * Turns the backend's events into a state the game can read for one frame. BeginFrame clears the
 * pressed and released marks and leaves what is held alone, so it must run before the new events
 * are fed. Fingers live in a fixed set of slots found by id, with -1 marking a free one.
 */
#include "platform/input/Input.h"

namespace rt {

Input& Input::Current() {
    static Input input;
    return input;
}

void Input::BeginFrame() {
    for (auto& f : fingers_) {
        if (f.releasedThisFrame) f.id = -1;  // a finger lifted last frame frees its slot now
        f.pressedThisFrame = false;
        f.releasedThisFrame = false;
    }
    for (auto& k : keys_)
        k.pressed = k.released = false;
}

Finger* Input::Slot(int64_t id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void Input::PressFinger(int64_t id, glm::vec2 position) {
    Finger* f = Slot(id);
    if (!f) f = Slot(-1);
    if (!f) return;  // more fingers than slots: the extra ones are ignored
    f->id = id;
    f->position = position;
    f->down = true;
    f->pressedThisFrame = true;
    lastTouch_ = position;
    lastDevice_ = InputDevice::Pointer;
}

void Input::MoveFinger(int64_t id, glm::vec2 position) {
    if (Finger* f = Slot(id)) {
        f->position = position;
        if (f->down) lastTouch_ = position;
    }
}

void Input::ReleaseFinger(int64_t id, glm::vec2 position) {
    Finger* f = Slot(id);
    // Also covers a finger that never got a slot: its release is ignored just as its press was.
    if (!f || !f->down) return;
    f->position = position;
    f->down = false;
    f->releasedThisFrame = true;
}

void Input::PressKey(Key key) {
    auto& k = keys_[Index(key)];
    // A repeated press of a key still held does not count as a new one.
    if (!k.held) k.pressed = true;
    k.held = true;
    // F11 leaves the last device unchanged, so the prompts do not switch.
    if (key != Key::F11) lastDevice_ = IsGamepadKey(key) ? InputDevice::Gamepad : InputDevice::Keyboard;
}

void Input::ReleaseKey(Key key) {
    auto& k = keys_[Index(key)];
    if (k.held) k.released = true;
    k.held = false;
}

void Input::ReleaseEverything() {
    // Goes through the ordinary release calls, so the game sees these fingers and keys go up this
    // frame.
    for (auto& f : fingers_)
        if (f.down) ReleaseFinger(f.id, f.position);
    for (size_t i = 0; i < keys_.size(); ++i)
        ReleaseKey(static_cast<Key>(i));
}

Key Input::FirstKeyPressed() const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].pressed) return static_cast<Key>(i);
    return Key::Count;
}

int Input::FingerCount() const {
    int n = 0;
    for (const auto& f : fingers_)
        n += f.down ? 1 : 0;
    return n;
}

}  // namespace rt
