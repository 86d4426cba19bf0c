/*
 * Carries an ad from load to use. BeginLoad sets a due time on the ad system's clock, Tick answers
 * through OnLoadAnswered once that time has come, and PlayCard spends the loaded ad on the
 * full-screen card. Objects enrol with the live system when made and leave it when destroyed,
 * which is how its frame loop finds them.
 */
#include "platform/services/SimAdObject.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/SimAdSystem.h"

namespace rt {

namespace {
// True with probability `rate`; the ends draw nothing, so a network that always (or never) fills
// leaves the game's random sequence alone.
bool Draw(double rate) {
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    return static_cast<double>(Random::Value()) < rate;
}
}  // namespace

SimAdObject::SimAdObject(const char* network, const char* format, const SimAdSettings& settings)
    : settings_(settings), network_(network), format_(format) {
    if (SimAdSystem* system = SimAdSystem::Current()) system->Register(this);
}

SimAdObject::~SimAdObject() {
    if (SimAdSystem* system = SimAdSystem::Current()) system->Unregister(this);
}

void SimAdObject::BeginLoad() {
    if (loadState_ == LoadState::Loading) return;
    loadState_ = LoadState::Loading;
    const SimAdSystem* system = SimAdSystem::Current();
    // An infinite due time holds Tick back for good, so only AnswerLoad can end this load. The
    // mode is read here alone: switching it later does not move a load already running.
    loadDue_ = system == nullptr || system->manual ? std::numeric_limits<double>::infinity()
                                                   : system->Now() + settings_.loadDelaySeconds;
}

void SimAdObject::Tick(double now) {
    if (playFailPending_) {
        playFailPending_ = false;
        Log::Info(std::string("ads: network ") + network_ + "'s " + format_ + " failed to play");
        OnPlayFailed();
    }
    if (loadState_ != LoadState::Loading || now < loadDue_) return;
    if (!settings_.enabled) {
        // The state leaves Loading before the handler runs, because BeginLoad ignores calls while
        // a load is running and a handler may want to start the next one.
        loadState_ = LoadState::Idle;
        OnLoadAnswered(false, "the network is switched off");
    } else if (Draw(settings_.fillRate)) {
        loadState_ = LoadState::Loaded;
        OnLoadAnswered(true, {});
    } else {
        loadState_ = LoadState::Idle;
        OnLoadAnswered(false, "no ad to fill the request");
    }
}

void SimAdObject::AnswerLoad(bool found) {
    loadState_ = found ? LoadState::Loaded : LoadState::Idle;
    OnLoadAnswered(found, found ? std::string() : std::string("the load failed"));
}

bool SimAdObject::PlayCard(SimAdSystem& system, SimAdCard::Kind kind, SimAdCard::Callbacks callbacks) {
    ForgetAd();
    // The failure draw comes first, so an ad that fails it takes no promo from the rotation and
    // never reaches the card.
    if (!Draw(settings_.failureRate) && system.Card().Show(kind, system.NextPromo(), std::move(callbacks)))
        return true;
    FailPlayLater();
    return false;
}

}  // namespace rt
