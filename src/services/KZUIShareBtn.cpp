/*
 * Runs one share from tap to result. Share sets isSharing and starts EnuShare, which gathers the
 * text, link and picture and passes them to the share service; FinishedSharing receives the result
 * and frees the button again.
 */
#include "services/KZUIShareBtn.h"

#include <glm/vec2.hpp>

#include "flow/KZConst.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZScreenCapture.h"
#include "services/KZSoundFXManager.h"

void KZUIShareBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    Share();
}

void KZUIShareBtn::Share() {
    if (isSharing) return;
    // Set before the routine starts, since it waits for the end of the frame and a second tap
    // could come before then.
    isSharing = true;
    StartRoutine("EnuShare", EnuShare());
}

rt::Routine KZUIShareBtn::EnuShare() {
    co_await rt::EndOfFrame();
    rt::ShareContent content;
    content.text = ShareText;
    content.link = KZConst::ThisAppSiteUrl();
    CaptureCurrentScreen(content.image, "KZUIShareBtn");
    rt::ShareService* service = rt::ShareService::Instance();
    if (service == nullptr) {
        // Goes through FinishedSharing even with no service, as isSharing would otherwise stay set
        // and block later taps.
        FinishedSharing(rt::ShareResult::Failed);
        co_return;
    }
    const glm::vec2 anchor = rt::Input::Current().LastTouchPosition();
    service->Share(rt::ShareTarget::Sheet, content, anchor.x, anchor.y,
                   [this](rt::ShareResult result) { FinishedSharing(result); });
}

void KZUIShareBtn::FinishedSharing(rt::ShareResult result) {
    isSharing = false;
    if (result == rt::ShareResult::Failed) rt::Log::Warning("KZUIShareBtn: the share failed");
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->Share(ShareType);
}
