#include "ui/result/KZUIResultContinueContainer.h"

#include "ui/result/KZUIResultContinueCoinBtn.h"
#include "ui/result/KZUIResultContinueTitleBar.h"
#include "ui/result/KZUIResultContinueVideoADBtn.h"
#include "ui/result/KZUIResultToHomeBtn.h"

namespace {
constexpr const char* ContinueWhat = "continue offer";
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
}

void KZUIResultContinueContainer::Show() {
    if (titleBar != nullptr) titleBar->Show();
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
