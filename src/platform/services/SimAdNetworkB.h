#pragma once
// The second simulated ad network: started with a game id, it keeps two placements, "video"
// (interstitial videos) and "rewardedVideo", ready by itself, and plays one on request with a
// result callback (finished, skipped or failed). Its behaviour comes from the settings under
// "ads.networkB".
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/SimAdPlacement.h"
#include "platform/services/SimAdSettings.h"

namespace rt {

class SimAdNetworkB {
public:
    static constexpr const char* SettingsKey = "ads.networkB";
    static constexpr const char* VideoPlacement = "video";
    static constexpr const char* RewardedVideoPlacement = "rewardedVideo";

    using ShowResult = SimAdPlacement::ShowResult;

    SimAdNetworkB();
    ~SimAdNetworkB();
    SimAdNetworkB(const SimAdNetworkB&) = delete;
    SimAdNetworkB& operator=(const SimAdNetworkB&) = delete;

    static SimAdNetworkB* Current() { return current_; }

    // Whether this platform is served (it is on every desktop).
    static bool IsSupported() { return true; }
    // Reads the settings and starts loading both placements; an empty id is refused.
    bool Initialize(const std::string& gameId);
    bool IsInitialized() const { return initialized_; }
    SimAdSettings& MutableSettings() { return settings_; }

    bool IsReady(std::string_view placement) const;
    // Plays the placement's ad; an unknown placement answers "failed" at once.
    void Show(std::string_view placement, SimAdPlacement::ResultCallback result);

    SimAdPlacement* Find(std::string_view placement) const;

private:
    static inline SimAdNetworkB* current_ = nullptr;
    SimAdSettings settings_;
    bool initialized_ = false;
    std::unique_ptr<SimAdPlacement> video_;
    std::unique_ptr<SimAdPlacement> rewardedVideo_;
};

}  // namespace rt
