/*
 * Finds the four parts of the continue row, switches them between two layouts, and starts and
 * stops the row's entrance. Create has to run first: it looks up the children and records the
 * placement each one has, and SetLayoutAboveRectangle later works from that record. Show gives
 * each button its own delay and then drops the row in, while Hide lifts the row out and stops the
 * buttons. A child that was not found stays null and is skipped at each step.
 */
#include "ui/result/KZUIResultContinueContainer.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "ui/result/KZUIResultContinueCoinBtn.h"
#include "ui/result/KZUIResultContinueTitleBar.h"
#include "ui/result/KZUIResultContinueVideoADBtn.h"
#include "ui/result/KZUIResultToHomeBtn.h"

namespace {
constexpr const char* ContinueWhat = "continue offer";
// Above the rectangle: the title takes the left of its row and the home button its right; the
// coin and video buttons lose 70 of their 290 units of height.
constexpr float TitleRightAboveRectangle = 0.6f;
constexpr glm::vec2 HomeSizeAboveRectangle{370.0f, 110.0f};
constexpr float ButtonHeightAboveRectangle = 220.0f;
}  // namespace

void KZUIResultContinueContainer::Create() {
    CreateGroup(ContinueWhat);
    titleBar = FindChild<KZUIResultContinueTitleBar>("Title Bar", "KZUIResultContinueTitleBar", ContinueWhat);
    coinBtn = FindChild<KZUIResultContinueCoinBtn>("Coin Btn", "KZUIResultContinueCoinBtn", ContinueWhat);
    rewardVideoBtn = FindChild<KZUIResultContinueVideoADBtn>("Reward Video Btn",
                                                             "KZUIResultContinueVideoADBtn", ContinueWhat);
    homeBtn = FindChild<KZUIResultToHomeBtn>("Home Btn", "KZUIResultToHomeBtn", ContinueWhat);
    if (coinBtn != nullptr) coinBtn->Create();
    if (rewardVideoBtn != nullptr) rewardVideoBtn->Create();
    if (homeBtn != nullptr) homeBtn->Create();

    // The order matters: SetLayoutAboveRectangle addresses these parts by bare index, 0 for the
    // title, 1 and 2 for the coin and video buttons, 3 for the home button.
    const std::array<rt::Behaviour*, 4> parts{titleBar, coinBtn, rewardVideoBtn, homeBtn};
    for (size_t i = 0; i < parts.size(); ++i) {
        partRects[i] = parts[i] != nullptr ? parts[i]->GetNode()->GetComponent<rt::RectTransform>() : nullptr;
        if (partRects[i] != nullptr) scenePlacement[i] = partRects[i]->GetPlacement();
    }
}

void KZUIResultContinueContainer::SetLayoutAboveRectangle(bool aboveRectangle) {
    // Both layouts start from the recorded placement, so repeated calls do not pile up changes and
    // false simply restores the scene.
    for (size_t i = 0; i < partRects.size(); ++i)
        if (partRects[i] != nullptr) partRects[i]->SetPlacement(scenePlacement[i]);
    if (!aboveRectangle) return;
    if (rt::RectTransform* title = partRects[0]) title->anchorMax.x = TitleRightAboveRectangle;
    for (size_t button : {size_t{1}, size_t{2}})
        if (rt::RectTransform* rect = partRects[button]) rect->sizeDelta.y = ButtonHeightAboveRectangle;
    if (rt::RectTransform* home = partRects[3]) {
        // Equal anchors make sizeDelta the button's real size, and with the pivot in the same
        // corner a zero position puts the button flush into it.
        home->anchorMin = home->anchorMax = home->pivot = glm::vec2(1.0f);
        home->anchoredPosition = glm::vec2(0.0f);
        home->sizeDelta = HomeSizeAboveRectangle;
    }
}

void KZUIResultContinueContainer::Show() {
    if (titleBar != nullptr) titleBar->Show();
    // The first delay of 0.3 s ends just as the row's own 0.3 s drop does.
    if (coinBtn != nullptr) coinBtn->Show(CoinBtnDelay);
    if (rewardVideoBtn != nullptr) rewardVideoBtn->Show(RewardVideoBtnDelay);
    if (homeBtn != nullptr) homeBtn->Show(HomeBtnDelay);
    DropIn();
}

void KZUIResultContinueContainer::Hide() {
    LiftOut();
    if (coinBtn != nullptr) coinBtn->Hide();
    if (rewardVideoBtn != nullptr) rewardVideoBtn->Hide();
    if (homeBtn != nullptr) homeBtn->Hide();
}
