/*
 * Binds the scene's coin and effect nodes once, then moves a single index, currShownCoinIndex,
 * that picks the coin Show and the state hooks reach. Create has to run first, since until then
 * the slots are null and Show does nothing. Neither collision handler shows a coin itself: they
 * only move the index and play an effect, and the new index counts from the next Show.
 */
#include "traffic/KZTDCoinContainer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "traffic/KZTDCoin.h"
#include "world/KZTDPS.h"

namespace {
KZTDPS* FindCoinEffect(rt::Node& container, const char* name) {
    rt::Node* node = container.Find(name);
    KZTDPS* effect = node != nullptr ? node->GetComponent<KZTDPS>() : nullptr;
    if (effect == nullptr)
        rt::Log::Error(std::string("KZTDCoinContainer.Create: no effect \"") + name +
                       "\" (a KZTDPS) under \"" + container.Name() + "\"; that effect does not play");
    return effect;
}
}  // namespace

void KZTDCoinContainer::Create() {
    rt::Node* node = GetNode();
    for (int i = 0; i < CoinCount; ++i) {
        const std::string name = "Coin " + std::to_string(i);
        rt::Node* child = node->Find(name);
        KZTDCoin* coin = child != nullptr ? child->GetComponent<KZTDCoin>() : nullptr;
        if (coin == nullptr) {
            rt::Log::Error("KZTDCoinContainer.Create: no coin \"" + name + "\" (a KZTDCoin) under \"" +
                           node->Name() + "\"; the coin ladder stops below it");
        } else {
            // Node names count from 0 and values from 1: "Coin 0" is created with 1 and "Coin 4"
            // with 5, which agrees with CurrentCoinValue.
            coin->Create(i + 1);
        }
        // A missing coin is stored as null, which Show skips and CoinIsCollidedWithCharacter takes
        // as the top of the ladder.
        arrCoin[static_cast<size_t>(i)] = coin;
    }
    coinAddPS = FindCoinEffect(*node, "Coin Add PS");
    coinBreakFromLeftCarPS = FindCoinEffect(*node, "Break From Left PS");
    coinBreakFromRightCarPS = FindCoinEffect(*node, "Break From Right PS");
}

void KZTDCoinContainer::Show() {
    if (KZTDCoin* coin = CurrentCoin()) coin->Show();
}

void KZTDCoinContainer::CoinIsCollidedWithCharacter(const glm::vec3& coinPos) {
    // The ladder tops out at the last coin; a missing coin further up is not climbed to.
    if (currShownCoinIndex < CoinCount - 1 && arrCoin[static_cast<size_t>(currShownCoinIndex + 1)] != nullptr)
        currShownCoinIndex += 1;
    if (coinAddPS != nullptr) coinAddPS->Play(coinPos);
}

void KZTDCoinContainer::CoinIsCollidedWithCar(const glm::vec3& coinPos, float carPosX) {
    currShownCoinIndex = 0;
    // A car coming from the coin's left (lanes 0 to 3, driving towards +x) is at a smaller x.
    KZTDPS* effect = coinPos.x > carPosX ? coinBreakFromLeftCarPS : coinBreakFromRightCarPS;
    if (effect != nullptr) effect->Play(coinPos);
}

void KZTDCoinContainer::StartPlayDeadBeginState() {
    if (KZTDCoin* coin = CurrentCoin()) coin->StartPlayDeadBeginState();
}

void KZTDCoinContainer::StartResultBeginState() {
    // The hook goes out before the reset: with the index at 3, resetting first would call coin 0
    // and leave coin 3 without it.
    if (KZTDCoin* coin = CurrentCoin()) coin->StartResultBeginState();
    currShownCoinIndex = 0;
}
