#pragma once
// Touches and keys fed from outside the window (the driver, the bot, tests), in game-view pixels.
// Each is queued and applied to Input at the start of the next frame's pointer dispatch, so a
// press is seen in exactly the next frame, with the window's own events already read.
//
// Without a window nothing else starts the input frame, so when asked to (headless) Apply first
// clears the previous frame's pressed/released marks. Headless, feed every outside touch and key
// through here rather than into Input directly, or a mark would be cleared before it is read.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/input/Input.h"
#include "platform/loop/Screen.h"

namespace rt {

class InputFeed {
public:
    InputFeed();

    void PressFinger(int64_t id, glm::vec2 viewPosition);
    void MoveFinger(int64_t id, glm::vec2 viewPosition);
    void ReleaseFinger(int64_t id, glm::vec2 viewPosition);
    // At the finger's last position.
    void ReleaseFinger(int64_t id);
    void PressKey(Key key);
    void ReleaseKey(Key key);

    bool Empty() const { return pending_.empty(); }
    void Apply(Input& input, const Screen& screen, bool beginInputFrame);

private:
    enum class Kind : uint8_t { Press, Move, Release, ReleaseHere, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        int64_t id;
        glm::vec2 position;
        Key key;
    };
    std::vector<Event> pending_;
};

}  // namespace rt
