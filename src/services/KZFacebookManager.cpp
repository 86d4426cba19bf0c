/*
 * Initializes the social SDK, or only reports the activation if it is already running.
 * InitCallback checks the SDK again, since being called back does not by itself mean success.
 */
#include "services/KZFacebookManager.h"

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/services/SocialService.h"

void KZFacebookManager::Create() {
    rt::SocialService* sdk = rt::SocialService::Instance();
    if (sdk == nullptr) return;
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    sdk->Init([this] { InitCallback(); }, [this](bool isGameShown) { OnHideGameView(isGameShown); });
}

void KZFacebookManager::InitCallback() {
    rt::SocialService* sdk = rt::SocialService::Instance();
    if (sdk != nullptr && sdk->IsInitialized()) {
        sdk->ActivateApp();
    } else {
        rt::Log::Error("Failed to Initialize the Facebook SDK");
    }
}

void KZFacebookManager::OnHideGameView(bool isGameShown) {
    // Time returns at scale 1, whatever the scale was before the SDK's screen opened.
    if (rt::Engine* engine = rt::Engine::Current()) engine->GetTime().timeScale = isGameShown ? 1.0f : 0.0f;
}
