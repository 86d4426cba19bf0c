#pragma once
// One placement of the second simulated network ("video", "rewardedVideo"): it loads by itself
// once the network has started, again after every show, and again a load delay after a load
// that found nothing. Shown, it plays as the full-screen card and answers finished (watched to
// the end), skipped or failed.
#include <string>

#include "platform/core/InplaceFunction.h"
#include "platform/services/SimAdObject.h"

namespace rt {

class SimAdPlacement : public SimAdObject {
public:
    enum class ShowResult { Finished, Skipped, Failed };
    using ResultCallback = InplaceFunction<void(ShowResult)>;

    // `rewarded`: a video that can be skipped (and then pays nothing).
    SimAdPlacement(const char* format, const SimAdSettings& settings, std::string id, bool rewarded);

    const std::string& Id() const { return id_; }
    // Starts loading (the network has started, or the last ad was used).
    void Refill();
    // Not ready, or failing to play: "failed" at the next frame.
    void Show(ResultCallback result);
    void Tick(double now) override;

protected:
    void OnLoadAnswered(bool found, const std::string& why) override;
    void OnPlayFailed() override { Answer(ShowResult::Failed); }

private:
    void Answer(ShowResult result);

    std::string id_;
    bool rewarded_;
    bool active_ = false;
    double retryAt_ = -1.0;
    ResultCallback result_;
};

}  // namespace rt
