/*
 * Takes one share from tap to report: OnClick turns away a covered button, Share starts the
 * routine, EnuShare gathers text, link and picture for the share service, and FinishedSharing
 * closes the attempt. The subclass supplies the target and the event name. The isSharing flag
 * spans the whole attempt, so both ways out of EnuShare lead to FinishedSharing; a new exit must
 * do the same or the button stays blocked.
 */
#include "daily/KZUICharacterUnlockShareBtn.h"

#include "flow/KZConst.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZScreenCapture.h"
#include "services/KZSoundFXManager.h"

void KZUICharacterUnlockShareBtn::Create() {
    fgGameObj = GetNode()->Find("Fg");
    // The sheet target leaves before the cover is touched, so "Fg" is optional there and its
    // absence is no error.
    if (Target() == rt::ShareTarget::Sheet) return;
    if (fgGameObj == nullptr) {
        rt::Log::Error(GetNode()->Path() + ": the share button has no child \"Fg\" (its cover)");
        return;
    }
    const rt::ShareService* service = rt::ShareService::Instance();
    // Having no share service at all also shows the cover, so a tap is refused before a share can
    // start.
    fgGameObj->SetActive(service == nullptr || !service->CanShare(Target()));
}

bool KZUICharacterUnlockShareBtn::IsCovered() const {
    return fgGameObj != nullptr && fgGameObj->ActiveSelf();
}

void KZUICharacterUnlockShareBtn::OnClick() {
    if (IsCovered()) {
        if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    Share();
}

rt::ShareContent KZUICharacterUnlockShareBtn::MakeContent() {
    rt::ShareContent content;
    content.text = KZConst::CharacterUnlockShareText;
    content.link = KZConst::ThisAppSiteUrl();
    return content;
}

void KZUICharacterUnlockShareBtn::Share() {
    // One share at a time: a second tap while a composer is open starts nothing.
    if (isSharing) return;
    // Set before the routine starts, so a second tap is refused even while EnuShare still waits
    // for the end of the frame.
    isSharing = true;
    StartRoutine("EnuShare", EnuShare());
}

rt::Routine KZUICharacterUnlockShareBtn::EnuShare() {
    co_await rt::EndOfFrame();
    rt::ShareContent content = MakeContent();
    CaptureCurrentScreen(content.image, "KZUICharacterUnlockShareBtn");
    rt::ShareService* service = rt::ShareService::Instance();
    if (service == nullptr) {
        // No callback will come without a service, so the attempt is closed here.
        FinishedSharing(rt::ShareResult::Failed);
        co_return;
    }
    const glm::vec2 anchor = rt::Input::Current().LastTouchPosition();
    service->Share(Target(), content, anchor.x, anchor.y,
                   [this](rt::ShareResult result) { FinishedSharing(result); });
}

void KZUICharacterUnlockShareBtn::FinishedSharing(rt::ShareResult result) {
    isSharing = false;
    if (result == rt::ShareResult::Failed)
        rt::Log::Warning(std::string("KZUICharacterUnlockShareBtn: the ") + ShareTypeName() +
                         " share failed");
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->Share(ShareTypeName());
}
