/*
 * Answers on the spot, calling back from inside Init, and keeps no state but an activation count.
 */
#include "platform/services/EmbeddedSocialService.h"

namespace rt {

void EmbeddedSocialService::Init(InitDone initDone, HideGameView) {
    if (initDone) initDone();
}

void EmbeddedSocialService::ActivateApp() {
    ++activations_;
}

bool EmbeddedSocialService::OpenAppLink(const std::string&) {
    return false;
}

}  // namespace rt
