/*
 * Lets one object serve many interstitials in turn: Reset clears it for a unit, LoadAd asks for an
 * ad, and Show hands the loaded ad to the full-screen card. The card's events are passed on to
 * whoever subscribes here.
 */
#include "platform/services/SimAdInterstitial.h"

#include "platform/core/Log.h"
#include "platform/services/SimAdCard.h"
#include "platform/services/SimAdSystem.h"

namespace rt {

namespace {
// Unit ids are short; reserved once, a reset never reaches the heap.
constexpr size_t kUnitIdCapacity = 64;
}  // namespace

SimAdInterstitial::SimAdInterstitial(const SimAdSettings& settings)
    : SimAdObject("A", "interstitial", settings) {
    unitId_.reserve(kUnitIdCapacity);
}

void SimAdInterstitial::Reset(std::string_view unitId) {
    unitId_.assign(unitId);
    onFailedToLoad = nullptr;
    onClosed = nullptr;
    onLeavingApplication = nullptr;
    ForgetAd();
}

void SimAdInterstitial::LoadAd(const SimAdRequest&) {
    // A loaded ad is kept until it is used, so asking again changes nothing.
    if (!IsLoaded()) BeginLoad();
}

void SimAdInterstitial::OnLoadAnswered(bool found, const std::string& why) {
    // Success raises no event; the caller learns of it from IsLoaded.
    if (found) return;
    Log::Info("ads: " + unitId_ + " did not load: " + why);
    if (onFailedToLoad) onFailedToLoad();
}

void SimAdInterstitial::Show() {
    SimAdSystem* system = SimAdSystem::Current();
    if (!IsLoaded() || system == nullptr) {
        Log::Warning("ads: " + unitId_ + " was asked to show before it had loaded");
        return;
    }
    SimAdCard::Callbacks callbacks;
    // The subscriber is looked up when the card closes, not now, so clearing onClosed while the
    // card is up still works. The watched flag means nothing for an interstitial.
    callbacks.closed = [this](bool) {
        if (onClosed) onClosed();
    };
    callbacks.clicked = [this] {
        if (onLeavingApplication) onLeavingApplication();
    };
    PlayCard(*system, SimAdCard::Kind::Interstitial, std::move(callbacks));  // not played: closed next frame
}

}  // namespace rt
