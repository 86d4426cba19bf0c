/*
 * Tries the app link first and falls back to the web page after a short wait. OnClick clears
 * launchedApp, sends the link and starts EnuAppOpen; a pause notice in between sets the flag,
 * which keeps the web page closed. Notices arrive only between OnEnable and OnDisable.
 */
#include "services/KZUIFbLikeBtn.h"

#include <string>

#include "flow/KZConst.h"
#include "platform/loop/Engine.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/SocialService.h"
#include "services/KZSoundFXManager.h"

namespace {
void Listen(rt::ApplicationListener* listener, bool on) {
    rt::Engine* engine = rt::Engine::Current();
    if (engine == nullptr) return;
    if (on) {
        engine->GetApplication().AddListener(listener);
    } else {
        engine->GetApplication().RemoveListener(listener);
    }
}
}  // namespace

// The application holds a plain pointer to this listener, so it must be removed before the object
// goes.
KZUIFbLikeBtn::~KZUIFbLikeBtn() {
    if (listening) Listen(this, false);
}

void KZUIFbLikeBtn::OnEnable() {
    // The flag keeps adding and removing paired, so repeated enables do not register the button
    // twice.
    if (!listening) Listen(this, true);
    listening = true;
}

void KZUIFbLikeBtn::OnDisable() {
    if (listening) Listen(this, false);
    listening = false;
}

void KZUIFbLikeBtn::OnApplicationPause(bool) {
    launchedApp = true;
}

void KZUIFbLikeBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    // Cleared before the link is sent, so a pause that comes during the call still counts.
    launchedApp = false;
    if (rt::SocialService* sdk = rt::SocialService::Instance()) sdk->OpenAppLink(KZConst::strFBAppUrl());
    // After taps at 0 s and 0.2 s only the second wait is left, and it checks at 0.5 s.
    StopRoutine("EnuAppOpen");
    StartRoutine("EnuAppOpen", EnuAppOpen());
}

rt::Routine KZUIFbLikeBtn::EnuAppOpen() {
    co_await rt::WaitRealtime(AppOpenWaitSeconds);
    if (!launchedApp) rt::OpenUrl(KZConst::strFBSiteUrl());
}
