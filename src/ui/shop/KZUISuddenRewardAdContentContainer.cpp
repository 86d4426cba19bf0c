/*
 * Prepares and runs the sudden offer's card. Create fills the part pointers from the children of
 * "Content" and comes before Show and Hide, which skip a part that is null. Show makes one draw
 * per showing, hands it to the data manager and the label alike, then starts the highlight and the
 * button.
 */
#include "ui/shop/KZUISuddenRewardAdContentContainer.h"

#include <string>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/shop/KZUISuddenRewardAdVideoBtn.h"

namespace {
// A child without the component T counts as missing too. Nothing is logged when content itself is
// null, because Create has already reported that and three more errors would follow from the one
// cause.
template <class T>
T* FindUnder(rt::Node* content, const char* name) {
    rt::Node* child = content != nullptr ? content->Find(name) : nullptr;
    T* part = child != nullptr ? child->GetComponent<T>() : nullptr;
    if (part == nullptr && content != nullptr)
        rt::Log::Error(content->Path() + ": the sudden offer has no child \"" + name +
                       "\" with its component; what it shows is left out");
    return part;
}
}  // namespace

void KZUISuddenRewardAdContentContainer::Create() {
    rt::Node* content = GetNode()->Find("Content");
    if (content == nullptr) rt::Log::Error(GetNode()->Path() + ": the sudden offer has no child \"Content\"");
    rewardCoinAmountText = FindUnder<rt::Text>(content, "Coin Amount");
    coinFocusEffectBg = FindUnder<KZUIFocusEffectBg>(content, "Coin Focus Effect Bg");
    videoBtn = FindUnder<KZUISuddenRewardAdVideoBtn>(content, "Video Watch Btn");
    if (videoBtn != nullptr) videoBtn->Create();
}

void KZUISuddenRewardAdContentContainer::Show() {
    // The upper bound of an integer draw is exclusive: 101 lets 100 come up.
    const int amount = rt::Random::Range(KZDataManager::MinSuddenRewardADCoinCount,
                                         KZDataManager::MaxSuddenRewardADCoinCount + 1);
    // Stored before the button is shown, so a tap on it finds this showing's amount in place.
    if (KZDataManager* data = KZDataManager::Instance()) data->currSuddenRewardADCoinCount = amount;
    if (rewardCoinAmountText != nullptr) rewardCoinAmountText->SetText("+ " + std::to_string(amount));
    if (coinFocusEffectBg != nullptr) coinFocusEffectBg->Show();
    if (videoBtn != nullptr) videoBtn->Show();
}

void KZUISuddenRewardAdContentContainer::Hide() {
    if (coinFocusEffectBg != nullptr) coinFocusEffectBg->Hide();
    if (videoBtn != nullptr) videoBtn->Hide();
}
