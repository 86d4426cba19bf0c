/*
 * Queues finger and key events as they arrive and replays them into Input, in the same order, when
 * Apply runs. Positions are queued in view pixels and shifted by the screen offset only at replay,
 * so the offset in force at Apply is the one used.
 */
#include "platform/ui/InputFeed.h"

namespace rt {

InputFeed::InputFeed() {
    pending_.reserve(32);
}

void InputFeed::PressFinger(int64_t id, glm::vec2 viewPosition) {
    pending_.push_back({Kind::Press, id, viewPosition, Key::Count});
}
void InputFeed::MoveFinger(int64_t id, glm::vec2 viewPosition) {
    pending_.push_back({Kind::Move, id, viewPosition, Key::Count});
}
void InputFeed::ReleaseFinger(int64_t id, glm::vec2 viewPosition) {
    pending_.push_back({Kind::Release, id, viewPosition, Key::Count});
}
void InputFeed::ReleaseFinger(int64_t id) {
    // The zero position is only a filler; Apply looks up where the finger is at replay, after any
    // moves queued earlier.
    pending_.push_back({Kind::ReleaseHere, id, glm::vec2(0.0f), Key::Count});
}
void InputFeed::PressKey(Key key) {
    pending_.push_back({Kind::KeyDown, 0, glm::vec2(0.0f), key});
}
void InputFeed::ReleaseKey(Key key) {
    pending_.push_back({Kind::KeyUp, 0, glm::vec2(0.0f), key});
}

void InputFeed::Apply(Input& input, const Screen& screen, bool beginInputFrame) {
    // Comes before the replay, so the queued events land in the frame just begun.
    if (beginInputFrame) input.BeginFrame();
    // Input holds window pixels.
    const glm::vec2 offset{static_cast<float>(screen.offsetX), static_cast<float>(screen.offsetY)};
    for (const Event& e : pending_) {
        switch (e.kind) {
            case Kind::Press:
                input.PressFinger(e.id, e.position + offset);
                break;
            case Kind::Move:
                input.MoveFinger(e.id, e.position + offset);
                break;
            case Kind::Release:
                input.ReleaseFinger(e.id, e.position + offset);
                break;
            case Kind::ReleaseHere:
                // If no finger has this id, the release is dropped.
                for (const Finger& f : input.Fingers())
                    if (f.id == e.id) {
                        // This position comes from Input and is already in window pixels, so no
                        // offset is added.
                        input.ReleaseFinger(e.id, f.position);
                        // Leaves the loop at once, since the release may change the list being
                        // walked.
                        break;
                    }
                break;
            case Kind::KeyDown:
                input.PressKey(e.key);
                break;
            case Kind::KeyUp:
                input.ReleaseKey(e.key);
                break;
        }
    }
    pending_.clear();
}

}  // namespace rt
