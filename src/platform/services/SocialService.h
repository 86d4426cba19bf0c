#pragma once
// The social network's SDK as the game uses it: initialise (with a callback when done and one
// when the SDK covers or uncovers the game with a screen of its own), report that the app was
// activated, and open a deep link in the network's app.
//
// The live service is the one the game made (Instance()); without one nothing is reported.
#include <functional>
#include <string>

#include "platform/core/Singleton.h"

namespace rt {

class SocialService : public Singleton<SocialService> {
public:
    using InitDone = std::function<void()>;
    using HideGameView = std::function<void(bool isGameShown)>;

    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(InitDone initDone, HideGameView hideGameView) = 0;
    virtual void ActivateApp() = 0;
    // Hands `url` to the network's app; false when no app on this device takes it (nothing
    // opened). An app that opens sends the game to the background (an application pause).
    virtual bool OpenAppLink(const std::string& url) = 0;
};

}  // namespace rt
