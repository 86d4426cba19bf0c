#pragma once
// What starting a tween hands back: a small value that sets the new tween up before its first
// frame, in a chain, and whose Id() is the tween's handle:
//   int id = Tween::Scale(node, glm::vec3(1), 0.3f).SetDelay(0.3f).SetEase(Ease::OutBack).Id();
// Once the tween has ended (or was cancelled, or never started) every setter does nothing.
//
// T is what the tween moves: float for values and single axes, glm::vec3 for positions, Euler
// angles and scales, glm::vec4 for colours. OnUpdate callbacks take a `const T&` (or nothing).
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>
#include <utility>

#include "platform/core/InplaceFunction.h"
#include "platform/tween/Easing.h"

namespace rt {

class TweenEngine;

// Loop count meaning "for ever".
inline constexpr int kTweenEndless = -1;
// Room for a callback's captures: `this`, a few numbers and two colours fit.
inline constexpr std::size_t kTweenCallbackBytes = 48;
using TweenUpdateFn = InplaceFunction<void(const glm::vec4&), kTweenCallbackBytes>;
using TweenCompleteFn = InplaceFunction<void(), kTweenCallbackBytes>;

class TweenBuilderBase {
public:
    // The tween's handle: never 0 for a tween that started; 0 when nothing was started.
    int Id() const { return id_; }
    bool IsValid() const { return id_ != 0; }

protected:
    TweenBuilderBase() = default;
    TweenBuilderBase(TweenEngine* engine, uint32_t slot, uint64_t serial, int id)
        : engine_(engine), slot_(slot), serial_(serial), id_(id) {}

    void ApplyDelay(float seconds);
    void ApplyEase(Ease ease);
    void ApplyUnscaled(bool unscaled);
    void ApplyLoopRestart(int plays);
    void ApplyLoopPingPong(int roundTrips);
    void ApplyOwner(const void* owner);
    void ApplyFrom(const glm::vec4& from);
    void ApplyOnUpdate(TweenUpdateFn&& callback);
    void ApplyOnComplete(TweenCompleteFn&& callback);

private:
    TweenEngine* engine_ = nullptr;
    uint32_t slot_ = 0;
    uint64_t serial_ = 0;
    int id_ = 0;
};

template <class T>
class TweenBuilder : public TweenBuilderBase {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>);

public:
    TweenBuilder() = default;  // an empty builder: no tween
    TweenBuilder(TweenEngine* engine, uint32_t slot, uint64_t serial, int id)
        : TweenBuilderBase(engine, slot, serial, id) {}

    // Seconds (on the tween's own clock) before it starts; it does not touch its target meanwhile.
    TweenBuilder& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return *this;
    }
    TweenBuilder& SetEase(Ease ease) {
        ApplyEase(ease);
        return *this;
    }
    // Runs on real time, so it goes on while the game's time scale is 0 (panel fades).
    TweenBuilder& SetUnscaled(bool unscaled = true) {
        ApplyUnscaled(unscaled);
        return *this;
    }
    // Plays `plays` times in all, each time from the start value (kTweenEndless: for ever).
    TweenBuilder& SetLoopRestart(int plays = kTweenEndless) {
        ApplyLoopRestart(plays);
        return *this;
    }
    // Goes to the target and back `roundTrips` times (kTweenEndless: for ever), so a counted
    // ping-pong ends where it started. The way back plays the curve backwards.
    TweenBuilder& SetLoopPingPong(int roundTrips = kTweenEndless) {
        ApplyLoopPingPong(roundTrips);
        return *this;
    }
    // The object whose CancelOwner ends this tween (a node tween's owner is its node).
    TweenBuilder& SetOwner(const void* owner) {
        ApplyOwner(owner);
        return *this;
    }
    // The start value; without it a node tween starts from the node's value when its delay ends.
    TweenBuilder& SetFrom(const T& from) {
        if constexpr (std::is_same_v<T, float>) {
            ApplyFrom(glm::vec4(from, 0.0f, 0.0f, 0.0f));
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            ApplyFrom(glm::vec4(from, 0.0f));
        } else {
            ApplyFrom(from);
        }
        return *this;
    }
    // Called every frame the tween moves, after the new value is set (with that value).
    template <class F>
    TweenBuilder& OnUpdate(F callback) {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            ApplyOnUpdate(
                TweenUpdateFn([f = std::move(callback)](const glm::vec4& v) mutable { f(Unpack(v)); }));
        } else {
            static_assert(std::is_invocable_v<F&>,
                          "OnUpdate takes a callable of (the tweened value) or of ()");
            ApplyOnUpdate(TweenUpdateFn([f = std::move(callback)](const glm::vec4&) mutable { f(); }));
        }
        return *this;
    }
    // Called once, after the final value is set. Never called for a cancelled tween.
    template <class F>
    TweenBuilder& OnComplete(F callback) {
        static_assert(std::is_invocable_v<F&>, "OnComplete takes a callable of ()");
        ApplyOnComplete(TweenCompleteFn(std::move(callback)));
        return *this;
    }

private:
    static T Unpack(const glm::vec4& v) {
        if constexpr (std::is_same_v<T, float>) {
            return v.x;
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return glm::vec3(v);
        } else {
            return v;
        }
    }
};

}  // namespace rt
