#include "ui/home/KZUIHomeMenuBtn.h"

#include <glm/glm.hpp>

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "ui/KZUIFocusEffectBg.h"

void KZUIHomeMenuBtn::Show(float delay) {
    rt::Node* node = GetNode();
    // A pop-in still running from an earlier Show would go on writing the scale over this one's
    // delay, so the button would not start again from nothing.
    rt::Tween::CancelOwner(node);
    node->SetLocalScale(glm::vec3(0.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration).SetDelay(delay).SetEase(rt::Ease::OutElastic);
}

void KZUIHomeMenuBtn::Hide() {
    rt::Tween::CancelOwner(GetNode());
}

void KZUIHomeMenuBtn::ShowNotiMark(rt::Node* notiIconObj, KZUIFocusEffectBg* notiFocusEffectBg) {
    if (notiIconObj != nullptr) {
        rt::Tween::CancelOwner(notiIconObj);
        notiIconObj->SetActive(true);
        notiIconObj->SetLocalScale(glm::vec3(NotiIconMinScale));
        rt::Tween::Scale(notiIconObj, glm::vec3(1.0f), NotiIconPulseDuration)
            .SetEase(rt::Ease::InOutBack)
            .SetLoopPingPong(rt::kTweenEndless);
    }
    if (notiFocusEffectBg != nullptr) notiFocusEffectBg->Show();
}

void KZUIHomeMenuBtn::HideNotiMark(rt::Node* notiIconObj, KZUIFocusEffectBg* notiFocusEffectBg) {
    if (notiIconObj != nullptr) {
        rt::Tween::CancelOwner(notiIconObj);
        notiIconObj->SetActive(false);
    }
    if (notiFocusEffectBg != nullptr) notiFocusEffectBg->Hide();
}
