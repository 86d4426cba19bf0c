/*
 * Loads one rewarded video at a time and passes the card's callbacks on as this object's events.
 * LoadAd must have been answered with a video before Show does anything more than log a warning.
 */
#include "platform/services/SimAdRewardedVideo.h"

#include "platform/core/Log.h"
#include "platform/services/SimAdCard.h"
#include "platform/services/SimAdSystem.h"

namespace rt {

SimAdRewardedVideo::SimAdRewardedVideo(const SimAdSettings& settings) : SimAdObject("A", "video", settings) {}

void SimAdRewardedVideo::LoadAd(const SimAdRequest&, const std::string& unitId) {
    unitId_ = unitId;
    // A video already in hand is kept: only the unit id changes, and no new load runs.
    if (!IsLoaded()) BeginLoad();
}

void SimAdRewardedVideo::OnLoadAnswered(bool found, const std::string& why) {
    if (found) return;
    Log::Info("ads: the rewarded video " + unitId_ + " did not load: " + why);
    if (onFailedToLoad) onFailedToLoad();
}

void SimAdRewardedVideo::Show() {
    SimAdSystem* system = SimAdSystem::Current();
    if (!IsLoaded() || system == nullptr) {
        Log::Warning("ads: the rewarded video was asked to show before one had loaded");
        return;
    }
    SimAdCard::Callbacks callbacks;
    callbacks.watched = [this] {
        if (onRewarded) onRewarded(RewardAmount);
    };
    callbacks.closed = [this](bool) {
        if (onClosed) onClosed();
    };
    callbacks.clicked = [this] {
        if (onLeavingApplication) onLeavingApplication();
    };
    // Started is raised only when the card really opened; otherwise the pending play failure
    // raises closed at the next tick.
    if (PlayCard(*system, SimAdCard::Kind::RewardedVideo, std::move(callbacks)) && onStarted) onStarted();
}

}  // namespace rt
