#pragma once
// What the window tells the game and what the game asks of the device.
//
// Pause: the window went to the background (focus lost or minimised) and came back; only changes
// are passed on, so a listener hears true and false in turn. Quit: the application is about to
// end (the window was closed or the game asked to quit); heard once. Listeners are told in the
// order they were added; one may remove itself (or another) while being told.
//
// Keep awake: while set, the backend stops the screen saver and display sleep.
#include <algorithm>
#include <vector>

namespace rt {

class ApplicationListener {
public:
    virtual ~ApplicationListener() = default;
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
};

class Application {
public:
    // A listener must be removed before it is destroyed.
    void AddListener(ApplicationListener* listener) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
            listeners_.push_back(listener);
    }
    void RemoveListener(ApplicationListener* listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it == listeners_.end()) return;
        if (notifying_ > 0) {
            *it = nullptr;  // the running notification skips it; the slot goes afterwards
        } else {
            listeners_.erase(it);
        }
    }

    void NotifyPause(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        Notify([paused](ApplicationListener& l) { l.OnApplicationPause(paused); });
    }
    void NotifyQuit() {
        if (quitting_) return;
        quitting_ = true;
        Notify([](ApplicationListener& l) { l.OnApplicationQuit(); });
    }
    bool IsPaused() const { return paused_; }
    bool IsQuitting() const { return quitting_; }

    void SetKeepScreenAwake(bool keepAwake) { keepScreenAwake_ = keepAwake; }
    bool KeepScreenAwake() const { return keepScreenAwake_; }

private:
    template <class Call>
    void Notify(Call call) {
        ++notifying_;
        // Listeners added while telling hear the next notification.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i]) call(*listeners_[i]);
        if (--notifying_ == 0)
            listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
    }

    std::vector<ApplicationListener*> listeners_;
    int notifying_ = 0;
    bool paused_ = false;
    bool quitting_ = false;
    bool keepScreenAwake_ = false;
};

}  // namespace rt
