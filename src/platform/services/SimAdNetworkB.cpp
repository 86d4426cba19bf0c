/*
 * Serves two fixed placements, each addressed by name. Initialize makes both and starts their
 * first loads; after that IsReady and Show look a placement up through Find and leave the work to
 * it.
 */
#include "platform/services/SimAdNetworkB.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace rt {

SimAdNetworkB::SimAdNetworkB() {
    settings_.enabled = false;  // until it is started
    current_ = this;
}

SimAdNetworkB::~SimAdNetworkB() {
    if (current_ == this) current_ = nullptr;
}

bool SimAdNetworkB::Initialize(const std::string& gameId) {
    // A repeated call succeeds without reading the settings again or replacing the placements,
    // whatever id it brings.
    if (initialized_) return true;
    if (gameId.empty()) {
        Log::Error("ads: the second network needs a game id (setting ads.networkB.gameId); it serves no ads");
        return false;
    }
    settings_ = SimAdSettings::Read(Settings::Current(), SettingsKey);
    initialized_ = true;
    video_ = std::make_unique<SimAdPlacement>("interstitial", settings_, VideoPlacement, false);
    rewardedVideo_ = std::make_unique<SimAdPlacement>("video", settings_, RewardedVideoPlacement, true);
    // Filled right away, as callers here have no load call, just IsReady and Show.
    video_->Refill();
    rewardedVideo_->Refill();
    return true;
}

SimAdPlacement* SimAdNetworkB::Find(std::string_view placement) const {
    // Before Initialize both pointers are null, so even a known name finds nothing: IsReady says
    // false and Show fails.
    if (placement == VideoPlacement) return video_.get();
    if (placement == RewardedVideoPlacement) return rewardedVideo_.get();
    return nullptr;
}

bool SimAdNetworkB::IsReady(std::string_view placement) const {
    const SimAdPlacement* found = Find(placement);
    return found != nullptr && found->IsLoaded();
}

void SimAdNetworkB::Show(std::string_view placement, SimAdPlacement::ResultCallback result) {
    SimAdPlacement* found = Find(placement);
    if (found == nullptr) {
        Log::Warning("ads: the second network has no placement \"" + std::string(placement) + "\"");
        // The caller gets an answer even for an unknown name, and gets it before Show returns.
        if (result) result(SimAdPlacement::ShowResult::Failed);
        return;
    }
    found->Show(std::move(result));
}

}  // namespace rt
