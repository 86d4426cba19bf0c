#pragma once
// The social SDK of a desktop: always initialised (there is nothing to sign in to), app
// activations counted and logged, and no app to open a deep link in, so every deep link is
// declined and the game opens the web page instead (see KZUIFbLikeBtn).
#include "platform/services/SocialService.h"

namespace rt {

class EmbeddedSocialService final : public SocialService {
public:
    bool IsInitialized() const override { return true; }
    // Never needed (it is initialised from the start); answers at once.
    void Init(InitDone initDone, HideGameView hideGameView) override;
    void ActivateApp() override;
    bool OpenAppLink(const std::string& url) override;

    int ActivationCount() const { return activations_; }

private:
    int activations_ = 0;
};

}  // namespace rt
