/*
 * Drives the rating request from three entry points: Create looks up the stars and leaves the node
 * inactive, Show activates it and starts the animation, and Hide stops everything again. The star
 * wave and the button pulse run as two named routines, while the scaling itself is done by tweens
 * owned by the star and button nodes. Stopping therefore takes both StopRoutine and CancelTweens.
 * Showing and rating each report to the data manager, which keeps the play counts.
 */
#include "ui/result/KZUIResultLureRateContainer.h"

#include <glm/vec3.hpp>
#include <string>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "services/KZSoundFXManager.h"
#include "ui/home/KZUIKAZEMOSiteBtn.h"
#include "ui/result/KZUIResultLureBtnPulse.h"
#include "ui/settings/KZUIRateUsBtn.h"

namespace {
const glm::vec3 StarShownScale(1.2f, 1.2f, 1.0f);
const glm::vec3 StarWaveScale(0.9f, 0.9f, 1.0f);
}  // namespace

void KZUIResultLureRateContainer::Create() {
    rt::Node* node = GetNode();
    if (starContainerTrans == nullptr)
        rt::Log::Error(node->Path() +
                       ": KZUIResultLureRateContainer.starContainerTrans is not set in the scene");
    if (rateBtnObj == nullptr)
        rt::Log::Error(node->Path() + ": KZUIResultLureRateContainer.rateBtnObj is not set in the scene");
    // A star that is not found stays null and is skipped later, so the other stars keep their own
    // places in the timing.
    for (int i = 0; i < StarCount; ++i) {
        const std::string name = "Star " + std::to_string(i);
        arrStarObj[i] = starContainerTrans != nullptr ? starContainerTrans->Find(name) : nullptr;
        if (arrStarObj[i] == nullptr && starContainerTrans != nullptr)
            rt::Log::Error(starContainerTrans->Path() + ": the rating request has no star \"" + name + "\"");
    }
    node->SetActive(false);
}

void KZUIResultLureRateContainer::CancelTweens() {
    for (rt::Node* star : arrStarObj)
        if (star != nullptr) rt::Tween::CancelOwner(star);
    if (rateBtnObj != nullptr) rt::Tween::CancelOwner(rateBtnObj);
}

void KZUIResultLureRateContainer::Show() {
    GetNode()->SetActive(true);
    // Counted when the request appears, not when it is answered, so a player who ignores it is
    // also left alone for a while.
    if (KZDataManager* data = KZDataManager::Instance()) data->AddRequestLureRatePlayCount(PostponePlayCount);
    // An earlier Show may have left endless wave tweens on the stars, which would compete with the
    // new pop-in for the same scale.
    CancelTweens();
    for (int i = 0; i < StarCount; ++i) {
        rt::Node* star = arrStarObj[i];
        if (star == nullptr) continue;
        star->SetLocalScale(glm::vec3(0.0f));
        // Star 0 starts at once and star 4 after 4 * 0.5 = 2 s, so the last pop ends at 3 s.
        rt::Tween::Scale(star, StarShownScale, StarAniStartDuration)
            .SetDelay(static_cast<float>(i) * StarAniStartDelay)
            .SetEase(rt::Ease::OutElastic)
            .SetUnscaled();
    }
    if (rateBtnObj != nullptr) rateBtnObj->SetLocalScale(glm::vec3(1.0f));
    StopRoutine("EnuStarPingPong");
    StopRoutine("EnuFocusBtn");
    StartRoutine("EnuStarPingPong", EnuStarPingPong());
    StartRoutine("EnuFocusBtn", KZUIResultLureBtnPulse::EnuFocusBtn(rateBtnObj));
}

rt::Routine KZUIResultLureRateContainer::EnuStarPingPong() {
    // Waits 0.5 * 5 = 2.5 s. Star 0 then starts waving, and star 4 follows four waits later, at
    // 4.5 s, well after its own pop has ended.
    co_await rt::Wait(StarAniStartDelay * StarCount);
    for (rt::Node* star : arrStarObj) {
        if (star != nullptr) {
            rt::Tween::CancelOwner(star);
            rt::Tween::Scale(star, StarWaveScale, StarAniPingPongDuration)
                .SetEase(rt::Ease::InOutQuad)
                .SetLoopPingPong(rt::kTweenEndless);
        }
        // Waits for a missing star too, which keeps the rhythm of the wave.
        co_await rt::Wait(StarAniPingPongDuration);
    }
}

void KZUIResultLureRateContainer::OnClickRate() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZDataManager* data = KZDataManager::Instance())
        data->SetRequestLureRate(data->GetPlayCountAllTime());
    KZUIKAZEMOSiteBtn::OpenLinkSetting(KZUIRateUsBtn::StoreUrlSettingKey);
}

void KZUIResultLureRateContainer::Hide() {
    StopRoutine("EnuStarPingPong");
    StopRoutine("EnuFocusBtn");
    // The waves loop endlessly on their own once started, so stopping the routine that started
    // them is not enough.
    CancelTweens();
    GetNode()->SetActive(false);
}
