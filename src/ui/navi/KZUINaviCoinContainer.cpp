/*
 * Shows the coin balance with its icon placed by text length, and passes colour, coin changes and
 * the lacking-coins cue on to the gain label and the shop button. The one-argument SetCoinCount
 * writes a balance directly; the two-argument one also shows the change and may count up to the
 * new value with a tween. Both first cancel a running count, whose id is kept in
 * uniqueIdSetCurrCoin, with -1 meaning none. Create must come first, as it finds the children and
 * creates the two nested widgets.
 */
#include "ui/navi/KZUINaviCoinContainer.h"

#include <algorithm>
#include <cstdlib>

#include "data/KZDataManager.h"
#include "flow/KZGlobalFunctions.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/navi/KZUINaviCoinAddContainer.h"
#include "ui/navi/KZUINaviShopBtn.h"

namespace {
// Below this many coins a change shows at once; from it on the balance counts.
constexpr int CountUpMinCoins = 4;

// Logs a missing child and returns null, so Create can skip that part and carry on with the rest.
rt::Node* FindChild(rt::Node* parent, const char* name) {
    rt::Node* child = parent->Find(name);
    if (child == nullptr) rt::Log::Error(parent->Path() + ": the coin display has no child \"" + name + "\"");
    return child;
}
}  // namespace

float KZUINaviCoinContainer::CountUpDuration(int addCoinCount) {
    const int magnitude = std::abs(addCoinCount);
    if (magnitude < CountUpMinCoins) return 0.0f;
    return std::min(static_cast<float>(magnitude) * CountUpSecondsPerCoin, CountUpMaxSeconds);
}

void KZUINaviCoinContainer::Create() {
    rt::Node* node = GetNode();
    if (rt::Node* text = FindChild(node, "Curr Coin Count")) currCoinText = text->GetComponent<rt::Text>();
    if (rt::Node* icon = FindChild(node, "Curr Coin Icon")) {
        currCoinIconRectTrans = icon->GetComponent<rt::RectTransform>();
        if (currCoinIconRectTrans != nullptr)
            vec2CurrCoinIconAnchoredPos = currCoinIconRectTrans->anchoredPosition;
    }
    const KZDataManager* data = KZDataManager::Instance();
    // Writes the text directly, so the starting balance brings up no gain label; without a data
    // manager it shows 0.
    ShowCoinText(data != nullptr ? data->GetCurrCoin() : 0);
    if (rt::Node* add = FindChild(node, "Add Container")) {
        addContainer = add->GetComponent<KZUINaviCoinAddContainer>();
        if (addContainer != nullptr) addContainer->Create();
    }
    if (rt::Node* shop = FindChild(node, "Shop Btn")) {
        shopBtn = shop->GetComponent<KZUINaviShopBtn>();
        if (shopBtn != nullptr) shopBtn->Create();
    }
}

void KZUINaviCoinContainer::ShowCoinText(int coinCount) {
    // Short enough for the string's own buffer: no heap work while the balance counts.
    if (currCoinText != nullptr) currCoinText->SetText(KZGlobalFunctions::GetModifiedNumberText(coinCount));
    // Each step of a count can change the number of characters, so the icon is placed again after
    // every write.
    PlaceIcon();
}

void KZUINaviCoinContainer::PlaceIcon() {
    if (currCoinIconRectTrans == nullptr || currCoinText == nullptr) return;
    const float length = static_cast<float>(currCoinText->text.size());
    // A text of 4 characters puts the icon at -(4 * 36 + 24) = -168; y stays as read from the
    // scene in Create.
    vec2CurrCoinIconAnchoredPos.x = -(length * CurrCoinFontSize + SpaceCoinIconAndText);
    currCoinIconRectTrans->anchoredPosition = vec2CurrCoinIconAnchoredPos;
}

void KZUINaviCoinContainer::SetCoinCount(int currCoinCount) {
    // A count-up still running would overwrite this balance with its own target.
    if (uniqueIdSetCurrCoin != -1) rt::Tween::Cancel(uniqueIdSetCurrCoin);
    uniqueIdSetCurrCoin = -1;
    ShowCoinText(currCoinCount);
}

void KZUINaviCoinContainer::SetCoinCount(int currCoinCount, int addCoinCount) {
    // Returns before the cancel below, so a change of 0 leaves a running count alone.
    if (addCoinCount == 0) return;
    if (uniqueIdSetCurrCoin != -1) rt::Tween::Cancel(uniqueIdSetCurrCoin);
    uniqueIdSetCurrCoin = -1;
    // The gain label is told before the duration is known, so small changes that skip the count
    // still show it.
    if (addContainer != nullptr) addContainer->AddCoin(addCoinCount);
    const float duration = CountUpDuration(addCoinCount);
    if (duration <= 0.0f) {
        ShowCoinText(currCoinCount);
        return;
    }
    // currCoinCount is the balance after the change: 120 with a change of +20 counts from 100. A
    // count cut off midway therefore doesn't go on from the number on screen but from the balance
    // before this change.
    const float from = static_cast<float>(currCoinCount - addCoinCount);
    uniqueIdSetCurrCoin = rt::Tween::Value(this, from, static_cast<float>(currCoinCount), duration)
                              .OnUpdate([this](float value) { ShowCoinText(static_cast<int>(value)); })
                              .OnComplete([this, currCoinCount] {
                                  // Clearing the id keeps a later call from cancelling a tween
                                  // that has already ended.
                                  uniqueIdSetCurrCoin = -1;
                                  // The count passes through float, which can't hold every whole
                                  // number above 16,777,216, and is cut to int at each step.
                                  // Writing the integer itself makes the final balance exact.
                                  ShowCoinText(currCoinCount);
                              })
                              .Id();
}

void KZUINaviCoinContainer::FocusAniCurrentCoinLack() {
    if (uniqueIdFocusLackCoinCount != -1) rt::Tween::Cancel(uniqueIdFocusLackCoinCount);
    uniqueIdFocusLackCoinCount = -1;
    if (currCoinText != nullptr) {
        rt::Node* text = currCoinText->GetNode();
        // A pulse cut off while enlarged would leave the text too big, so the scale goes back to 1
        // before the new one starts.
        text->SetLocalScale(glm::vec3(1.0f));
        uniqueIdFocusLackCoinCount = rt::Tween::Scale(text, glm::vec3(1.3f, 1.3f, 1.0f), LackPulseSeconds)
                                         .SetEase(rt::Ease::OutCubic)
                                         .SetLoopPingPong(3)
                                         .Id();
    }
    if (shopBtn != nullptr) shopBtn->FocusAniCurrentCoinLack();
}

// The balance's coin icon is left out and keeps its own colour.
void KZUINaviCoinContainer::SetColor(const glm::vec4& color) {
    if (addContainer != nullptr) addContainer->SetColor(color);
    if (shopBtn != nullptr) shopBtn->SetColor(color);
    if (currCoinText != nullptr) currCoinText->color = color;
}
