/*
 * Applies the chained set-up calls of a new tween to the engine's record of it. The builder holds
 * no pointer to the record; each setter looks it up again by slot and serial, so a builder kept
 * after its tween has ended finds nothing and changes nothing, even if the slot has a new tween.
 * Bad numbers are replaced with a warning, so the engine's stepping can rely on finite delays and
 * on leg counts that are positive or kTweenEndless.
 */
#include "platform/tween/TweenBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {
namespace {
std::string Seconds(float seconds) {
    return std::to_string(seconds) + " s";
}

// Turns a loop count into single legs, the unit Advance counts down. The count is capped before
// multiplying, so the product cannot overflow and stays a whole number of loops: INT_MAX round
// trips become 1073741823 * 2 = 2147483646 legs, still an even number.
int LoopLegs(const char* what, int count, int legsPerCount) {
    if (count == kTweenEndless) return kTweenEndless;
    if (count < 1) {
        Log::Warning(std::string("Tween ") + what + ": a loop count of " + std::to_string(count) +
                     " is neither at least 1 nor kTweenEndless; the tween plays once");
        count = 1;
    }
    return std::min(count, std::numeric_limits<int>::max() / legsPerCount) * legsPerCount;
}
}  // namespace

void TweenBuilderBase::ApplyDelay(float seconds) {
    auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr;
    if (record == nullptr) return;
    if (record->begun) {
        Log::Warning("Tween SetDelay: the tween has already started; the delay is ignored");
        return;
    }
    // Written as a negated comparison so that NaN is caught too.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Tween SetDelay: " + Seconds(seconds) + " is not a length of time; no delay");
        seconds = 0.0f;
    }
    record->delayLeft = seconds;
}

namespace {
// The plain curve in place of one that overshoots or shakes; other curves stay.
Ease TweenBuilderCalmEase(Ease ease) {
    switch (ease) {
        case Ease::InBack:
            return Ease::InQuad;
        case Ease::OutBack:
        case Ease::OutElastic:
        case Ease::Shake:
            return Ease::OutQuad;
        case Ease::InOutBack:
            return Ease::InOutQuad;
        default:
            return ease;
    }
}
}  // namespace

// With reduced motion on, a scale tween whose curve was replaced is also shortened, and may become
// a fade if it scales all axes of a node with a UI rect. This only grants permission: FadeOf
// decides when the tween begins, once its start value is known.
void TweenBuilderBase::ApplyEase(Ease ease) {
    auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr;
    if (record == nullptr) return;
    const Ease calm = TweenEngine::ReducedMotion() ? TweenBuilderCalmEase(ease) : ease;
    const bool pop = calm != ease && record->target == TweenEngine::Target::LocalScale && !record->begun;
    if (pop) record->durationSeconds = std::min(record->durationSeconds, TweenEngine::kReducedPopSeconds);
    record->mayFade = pop && record->axis == TweenEngine::kAllAxes && UiNodeParts::RectOf(record->node);
    record->ease = calm;
}

void TweenBuilderBase::ApplyUnscaled(bool unscaled) {
    if (auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr) record->unscaled = unscaled;
}

void TweenBuilderBase::ApplyLoopRestart(int plays) {
    auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr;
    if (record == nullptr) return;
    record->loop = TweenEngine::Loop::Restart;
    record->legsLeft = LoopLegs("SetLoopRestart", plays, 1);
    record->reversed = false;
}

void TweenBuilderBase::ApplyLoopPingPong(int roundTrips) {
    auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr;
    if (record == nullptr) return;
    record->loop = TweenEngine::Loop::PingPong;
    record->legsLeft = LoopLegs("SetLoopPingPong", roundTrips, 2);
    record->reversed = false;
}

// Cancelling by owner also matches the record's node, so a node tween given another owner still
// ends with its node.
void TweenBuilderBase::ApplyOwner(const void* owner) {
    if (auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr) record->owner = owner;
}

void TweenBuilderBase::ApplyFrom(const glm::vec4& from) {
    auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr;
    if (record == nullptr) return;
    record->from = from;
    // Keeps Advance from overwriting this value with the node's own when the delay ends.
    record->hasFrom = true;
}

void TweenBuilderBase::ApplyOnUpdate(TweenUpdateFn&& callback) {
    if (auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr)
        record->onUpdate = std::move(callback);
}

void TweenBuilderBase::ApplyOnComplete(TweenCompleteFn&& callback) {
    if (auto* record = engine_ ? engine_->Find(slot_, serial_) : nullptr)
        record->onComplete = std::move(callback);
}

}  // namespace rt
