#pragma once
// Runs every tween of the game: values, colours, and the position, rotation and scale of nodes.
//
// Timing. A tween waits out its delay on its own clock (game time, or real time when unscaled),
// then moves from its start value to its target over its duration along its easing curve. A node
// tween without an explicit start takes the node's value at the moment its delay ends. Time left
// over when a delay or a loop ends carries into the next part, so loops do not drift.
// Loops: restart (N plays, each from the start value) or ping-pong (N round trips, ending at the
// start value); kTweenEndless loops for ever. Delay happens once, before the first play.
//
// Order within a frame. Tweens advance in the order they were started. For each: the value is
// set, then its update callback runs; on its last frame the final value is exactly the target
// (or the start, for a ping-pong or the shake, which come back to rest), then the update
// callback, then the completion. A tween started from inside a callback first moves in the next
// frame. A delay or leg that ends within 10 microseconds of a frame counts as ended in that frame
// (18 frames of 1/60 s make 0.3 s, whatever float sums say).
//
// Cancelling. By handle or by owner; a cancelled tween's completion never runs. Cancelling, and
// starting new tweens, from inside any callback is safe. CancelOwner(node) also ends tweens that
// write to that node whoever owns them, so a destroyed node is never touched again.
//
// Memory. Tween records live in a pool made at start-up (chunks that never move, and a free list);
// callbacks are stored in place. Starting and ending tweens allocates nothing until the pool is
// exhausted; it then doubles and says so once. With RT_NO_POOLS every record is its own
// heap block, freed when the tween ends, so the address sanitizer sees a record used after release.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/tween/Easing.h"
#include "platform/tween/TweenBuilder.h"

namespace rt {

class Node;

enum class TweenAxis : uint8_t { X, Y, Z };

class TweenEngine {
public:
    static constexpr int kDefaultCapacity = 512;
    // The player asked for less motion: an easing that overshoots or shakes (the back, elastic
    // and shake curves) is set as the plain curve going the same way, and a scale on such a
    // curve (a pop-in) lasts at most kReducedPopSeconds. On a UI element a pop-in from nothing
    // fades in instead, at its full size from its first frame, and a pop-out to nothing fades
    // out at the size it had, then takes its end scale (the element's fadeAlpha, UiNodeParts.h).
    // A fade cancelled half way leaves the element opaque at the scale it then has.
    static constexpr float kReducedPopSeconds = 0.15f;
    static void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    static bool ReducedMotion() { return reducedMotion_; }

    explicit TweenEngine(int capacity = kDefaultCapacity);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Advances game-time tweens by deltaTime and unscaled ones by unscaledDeltaTime.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Cancels every tween whose owner is this object (a node being destroyed, a behaviour...),
    // and every tween that writes to it if it is a node. A null owner cancels nothing.
    void CancelOwner(const void* owner);
    // Cancels one tween; false if the handle names no running tween (ended, cancelled, or 0).
    bool Cancel(int id);
    void CancelAll();
    // Whether a tween of this owner (or on this node) is running or waiting out its delay.
    bool IsTweening(const void* owner) const;
    bool IsRunning(int id) const;

    // Tweens running or waiting; the pool's size; makes the pool at least this big.
    int LiveCount() const { return liveCount_; }
    int Capacity() const { return static_cast<int>(slotCount_); }
    void Reserve(int capacity);

    // A number from `from` to `to`; read it in OnUpdate. The owner may be null.
    TweenBuilder<float> Value(const void* owner, float from, float to, float durationSeconds);
    // An RGBA colour, component by component; read it in OnUpdate.
    TweenBuilder<glm::vec4> Color(const void* owner, const glm::vec4& from, const glm::vec4& to,
                                  float durationSeconds);
    // World position, local position, local Euler angles (degrees), local scale of a node.
    TweenBuilder<glm::vec3> Move(Node* node, const glm::vec3& to, float durationSeconds);
    TweenBuilder<glm::vec3> MoveLocal(Node* node, const glm::vec3& to, float durationSeconds);
    TweenBuilder<glm::vec3> Rotate(Node* node, const glm::vec3& toDegrees, float durationSeconds);
    TweenBuilder<glm::vec3> Scale(Node* node, const glm::vec3& to, float durationSeconds);
    // One axis only, so that tweens of the other axes can run at the same time.
    TweenBuilder<float> MoveAxis(Node* node, TweenAxis axis, float to, float durationSeconds);
    TweenBuilder<float> MoveLocalAxis(Node* node, TweenAxis axis, float to, float durationSeconds);
    TweenBuilder<float> RotateAxis(Node* node, TweenAxis axis, float toDegrees, float durationSeconds);
    TweenBuilder<float> ScaleAxis(Node* node, TweenAxis axis, float to, float durationSeconds);

    // Moves the handle counter on by `count` handles. Only tests need this: it lets them reach the
    // point where handles wrap round without starting two billion tweens.
    void SkipHandlesForTesting(uint64_t count) { nextSerial_ += count; }

private:
    friend class TweenBuilderBase;

    enum class Target : uint8_t { Value, Color, Position, LocalPosition, LocalRotation, LocalScale };
    enum class Loop : uint8_t { Once, Restart, PingPong };
    enum class State : uint8_t { Free, Live, Dead };
    enum class Fade : uint8_t { None, In, Out };
    static constexpr uint8_t kAllAxes = 3;

    struct Record {
        TweenUpdateFn onUpdate;
        TweenCompleteFn onComplete;
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        glm::vec4 value{0.0f};
        const void* owner = nullptr;
        Node* node = nullptr;
        uint64_t serial = 0;
        float durationSeconds = 0.0f;
        float delayLeft = 0.0f;
        float legTime = 0.0f;
        int legsLeft = 1;  // legs still to play, this one included; kTweenEndless for ever
        Ease ease = Ease::Linear;
        Loop loop = Loop::Once;
        Target target = Target::Value;
        uint8_t axis = kAllAxes;
        State state = State::Free;
        bool unscaled = false;
        bool hasFrom = false;
        bool begun = false;     // the delay is over
        bool reversed = false;  // on the way back of a ping-pong
        bool mayFade = false;   // a calmed pop on a UI element: it may fade when it begins
        Fade fade = Fade::None;
    };
    struct Entry {
        uint64_t serial;
        uint32_t slot;
    };

    template <class T>
    TweenBuilder<T> Start(const char* what, Target target, Node* node, const void* owner, uint8_t axis,
                          const glm::vec4& to, float durationSeconds);
    Record* Acquire(const char* what, Target target, Node* node, const void* owner, uint8_t axis,
                    const glm::vec4& to, float durationSeconds, uint32_t& slot);
    Record& At(uint32_t slot) const;
    Record* Find(uint32_t slot, uint64_t serial);  // the live record, or null
    const Entry* FindEntry(int id) const;
    void Advance(Record& record, float deltaSeconds);
    glm::vec4 ReadTarget(const Record& record) const;
    void WriteTarget(const Record& record);
    // Whether a begun pop on a UI element fades in or out, and the fade's start.
    static Fade FadeOf(const Record& record);
    void WriteFade(const Record& record, float eased, bool finished);
    // A fade ending early: the element is opaque again.
    static void DropFade(const Record& record);
    void Kill(Record& record);
    void Compact();
    void Grow();
    static int HandleOf(uint64_t serial);

    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> active_;  // every record not yet released, in start order
    uint32_t slotCount_ = 0;
    uint64_t nextSerial_ = 1;
    int liveCount_ = 0;
    int deadCount_ = 0;
    bool updating_ = false;
    bool grewWarned_ = false;
    static inline bool reducedMotion_ = false;
};

}  // namespace rt
