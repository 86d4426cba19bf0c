#pragma once
// One ad object of a simulated network (a banner view, an interstitial, the rewarded video, a
// placement): the load it runs on real time and the answer it gets. The system ticks every live
// object once a frame; answers and events always arrive from there (or from a tap, or from a
// driver command between frames), never inside the call that asked, as a real network's do.
#include <string>

#include "platform/services/SimAdCard.h"
#include "platform/services/SimAdSettings.h"

namespace rt {

class SimAdObject {
public:
    enum class LoadState { Idle, Loading, Loaded };

    // `network` and `format` name the object for the driver ("A", "banner").
    SimAdObject(const char* network, const char* format, const SimAdSettings& settings);
    virtual ~SimAdObject();
    SimAdObject(const SimAdObject&) = delete;
    SimAdObject& operator=(const SimAdObject&) = delete;

    const char* Network() const { return network_; }
    const char* Format() const { return format_; }
    LoadState GetLoadState() const { return loadState_; }
    bool IsLoaded() const { return loadState_ == LoadState::Loaded; }
    bool IsLoading() const { return loadState_ == LoadState::Loading; }

    // Once a frame, on real time: answers a load that is due.
    virtual void Tick(double now);
    // The driver: answers the load now, found (true) or not. An object that runs no load answers
    // all the same, as if one had just ended.
    void AnswerLoad(bool found);

protected:
    // Starts a load (a running one goes on: its answer stands for both). In the manual mode it
    // runs until the driver answers it.
    void BeginLoad();
    // The ad is used up (shown) or thrown away.
    void ForgetAd() { loadState_ = LoadState::Idle; }
    // Shows the loaded ad as the full-screen card: the ad is used up, and whether it plays is
    // drawn from the failure rate. One that does not play (or finds a card up already) fails at
    // the next tick; false then.
    bool PlayCard(SimAdSystem& system, SimAdCard::Kind kind, SimAdCard::Callbacks callbacks);
    virtual void OnLoadAnswered(bool found, const std::string& why) = 0;
    // A shown ad that did not play: OnPlayFailed comes at the next tick, never inside the call
    // that showed it.
    void FailPlayLater() { playFailPending_ = true; }
    virtual void OnPlayFailed() {}

    const SimAdSettings& settings_;

private:
    const char* network_;
    const char* format_;
    LoadState loadState_ = LoadState::Idle;
    double loadDue_ = 0.0;
    bool playFailPending_ = false;
};

}  // namespace rt
