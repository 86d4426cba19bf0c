/*
 * Keeps one placement stocked and turns each show into a single result. Refill starts the cycle, a
 * load that finds nothing sets a retry time that Tick watches, and Show leads to Answer either
 * from the card's closed callback or from the play failure raised at a later tick. Answer then
 * refills the placement before it calls the game back.
 */
#include "platform/services/SimAdPlacement.h"

#include "platform/core/Log.h"
#include "platform/services/SimAdCard.h"
#include "platform/services/SimAdSystem.h"

namespace rt {

SimAdPlacement::SimAdPlacement(const char* format, const SimAdSettings& settings, std::string id,
                               bool rewarded)
    : SimAdObject("B", format, settings), id_(std::move(id)), rewarded_(rewarded) {}

void SimAdPlacement::Refill() {
    active_ = true;
    // A negative time means no retry is waiting; a new load replaces any that was planned.
    retryAt_ = -1.0;
    BeginLoad();
}

void SimAdPlacement::OnLoadAnswered(bool found, const std::string& why) {
    if (found) return;
    Log::Info("ads: placement \"" + id_ + "\" did not load: " + why);
    const SimAdSystem* system = SimAdSystem::Current();
    // The network tries again by itself; in the manual mode only when told.
    if (active_ && system != nullptr && !system->manual)
        retryAt_ = system->Now() + settings_.loadDelaySeconds;
}

void SimAdPlacement::Show(ResultCallback result) {
    // Stored before the readiness check, since the failure path also reports through this callback
    // at the next tick.
    result_ = std::move(result);
    SimAdSystem* system = SimAdSystem::Current();
    if (!IsLoaded() || system == nullptr) {
        Log::Warning("ads: placement \"" + id_ + "\" was asked to show before it was ready");
        FailPlayLater();
        return;
    }
    SimAdCard::Callbacks callbacks;
    callbacks.closed = [this](bool watched) {
        // Only a rewarded video can end as skipped; an interstitial counts as finished even when
        // closed early.
        Answer(!rewarded_ || watched ? ShowResult::Finished : ShowResult::Skipped);
    };
    const SimAdCard::Kind kind = rewarded_ ? SimAdCard::Kind::RewardedVideo : SimAdCard::Kind::Interstitial;
    PlayCard(*system, kind, std::move(callbacks));
}

void SimAdPlacement::Answer(ShowResult result) {
    // Ready for the next show; moved out first, as the answer may show again.
    if (active_) Refill();
    ResultCallback call = std::move(result_);
    result_ = nullptr;
    if (call) call(result);
}

void SimAdPlacement::Tick(double now) {
    SimAdObject::Tick(now);
    if (retryAt_ >= 0.0 && now >= retryAt_ && !IsLoaded() && !IsLoading()) {
        retryAt_ = -1.0;
        BeginLoad();
    }
}

}  // namespace rt
