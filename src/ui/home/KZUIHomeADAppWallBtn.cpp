#include "ui/home/KZUIHomeADAppWallBtn.h"

#include <glm/glm.hpp>

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"
#include "ui/home/KZUIKAZEMOStoreBtn.h"

void KZUIHomeADAppWallBtn::Show(float delay) {
    // A second Show while the first still runs would leave two routines popping the button out of
    // step; the newest one alone goes on.
    Hide();
    StartRoutine("EnuShow", EnuShow(delay));
}

rt::Routine KZUIHomeADAppWallBtn::EnuShow(float delay) {
    rt::Node* node = GetNode();
    node->SetLocalScale(glm::vec3(0.0f));
    co_await rt::Wait(delay);
    while (true) {
        rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration).SetEase(rt::Ease::OutElastic);
        co_await rt::Wait(PopIntervalSeconds);
        node->SetLocalScale(glm::vec3(0.0f));
    }
}

void KZUIHomeADAppWallBtn::Hide() {
    rt::Tween::CancelOwner(GetNode());
    StopRoutine("EnuShow");
}

void KZUIHomeADAppWallBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->ClickKAZEMOStore();
    KZUIKAZEMOStoreBtn::OpenStudioStorePage();
}
