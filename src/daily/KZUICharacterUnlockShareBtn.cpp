#include "daily/KZUICharacterUnlockShareBtn.h"

#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"

void KZUICharacterUnlockShareBtn::Create() {
    fgGameObj = GetNode()->Find("Fg");
    if (Target() == rt::ShareTarget::Sheet) return;
    if (fgGameObj == nullptr) {
        rt::Log::Error(GetNode()->Path() + ": the share button has no child \"Fg\" (its cover)");
        return;
    }
    const rt::ShareService* service = rt::ShareService::Instance();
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
    isSharing = true;
    StartRoutine("EnuShare", EnuShare());
}

rt::Routine KZUICharacterUnlockShareBtn::EnuShare() {
    co_await rt::EndOfFrame();
    rt::ShareContent content = MakeContent();
    // A picture of the screen as the player sees it; none without a renderer (headless runs).
    rt::Engine* engine = rt::Engine::Current();
    const KZGameManager* game = KZGameManager::Instance();
    if (engine != nullptr && game != nullptr && game->captureScreenshots) {
        if (rt::Renderer* renderer = engine->GetBackend().AcquireRenderer()) {
            std::string why;
            if (!renderer->CaptureFrame(engine->Root(), rt::Screen::Current(), content.image, &why))
                rt::Log::Warning("KZUICharacterUnlockShareBtn: no picture for the share: " + why);
        }
    }
    rt::ShareService* service = rt::ShareService::Instance();
    if (service == nullptr) {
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
