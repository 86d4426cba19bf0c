#include "ui/result/KZUIResultContinueContainer.h"

#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/result/KZUIResultContinueCoinBtn.h"
#include "ui/result/KZUIResultContinueTitleBar.h"
#include "ui/result/KZUIResultContinueVideoADBtn.h"
#include "ui/result/KZUIResultToHomeBtn.h"

namespace {
template <class T>
T* FindChild(rt::Node* parent, const char* name, const char* type) {
    rt::Node* child = parent->Find(name);
    T* component = child != nullptr ? child->GetComponent<T>() : nullptr;
    if (component == nullptr)
        rt::Log::Error(parent->Path() + ": the continue offer has no child \"" + name + "\" with a " + type);
    return component;
}
}  // namespace

void KZUIResultContinueContainer::Create() {
    rt::Node* node = GetNode();
    canvasGroup = node->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(node->Path() +
                       ": the continue offer needs a CanvasGroup on its node to show and hide");
    SetShown(0.0f, false);
    titleBar = FindChild<KZUIResultContinueTitleBar>(node, "Title Bar", "KZUIResultContinueTitleBar");
    coinBtn = FindChild<KZUIResultContinueCoinBtn>(node, "Coin Btn", "KZUIResultContinueCoinBtn");
    rewardVideoBtn =
        FindChild<KZUIResultContinueVideoADBtn>(node, "Reward Video Btn", "KZUIResultContinueVideoADBtn");
    homeBtn = FindChild<KZUIResultToHomeBtn>(node, "Home Btn", "KZUIResultToHomeBtn");
    if (coinBtn != nullptr) coinBtn->Create();
    if (rewardVideoBtn != nullptr) rewardVideoBtn->Create();
    if (homeBtn != nullptr) homeBtn->Create();
}

void KZUIResultContinueContainer::SetShown(float alpha, bool interactable) {
    if (canvasGroup == nullptr) return;
    canvasGroup->alpha = alpha;
    canvasGroup->interactable = interactable;
}

void KZUIResultContinueContainer::Show() {
    if (titleBar != nullptr) titleBar->Show();
    if (coinBtn != nullptr) coinBtn->Show(CoinBtnDelay);
    if (rewardVideoBtn != nullptr) rewardVideoBtn->Show(RewardVideoBtnDelay);
    if (homeBtn != nullptr) homeBtn->Show(HomeBtnDelay);

    rt::Node* node = GetNode();
    rt::Tween::CancelOwner(node);
    SetShown(0.0f, true);
    rt::Tween::Value(node, 0.0f, 1.0f, ShowDuration).OnUpdate([this](float alpha) {
        if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
    });
    node->SetLocalScale(glm::vec3(1.1f, 2.0f, 1.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration).SetEase(rt::Ease::OutBack);
}

void KZUIResultContinueContainer::Hide() {
    rt::Tween::CancelOwner(GetNode());
    if (coinBtn != nullptr) coinBtn->Hide();
    if (rewardVideoBtn != nullptr) rewardVideoBtn->Hide();
    if (homeBtn != nullptr) homeBtn->Hide();
    SetShown(0.0f, false);
}
