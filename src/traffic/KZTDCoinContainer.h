#pragma once
// The road's coins: five pick-ups worth 1 to 5, one on the road at a time. Each take makes the
// next coin worth one more, up to 5; a coin broken by a car, or the end of the run, starts the
// ladder again at 1. The cube asks for a coin each time it is back on its start sidewalk.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZTDCoin;
class KZTDPS;

class KZTDCoinContainer : public rt::Behaviour, public rt::Singleton<KZTDCoinContainer> {
public:
    static constexpr int CoinCount = 5;

    std::array<KZTDCoin*, CoinCount> arrCoin{};
    int currShownCoinIndex = 0;
    KZTDPS* coinAddPS = nullptr;
    KZTDPS* coinBreakFromLeftCarPS = nullptr;
    KZTDPS* coinBreakFromRightCarPS = nullptr;

    void Create();
    void Show();
    void CoinIsCollidedWithCharacter(const glm::vec3& coinPos);
    void CoinIsCollidedWithCar(const glm::vec3& coinPos, float carPosX);
    void StartPlayDeadBeginState();
    void StartResultBeginState();

    // What the coin shown next (or on the road now) is worth.
    int CurrentCoinValue() const { return currShownCoinIndex + 1; }
    KZTDCoin* CurrentCoin() const { return arrCoin[static_cast<size_t>(currShownCoinIndex)]; }
};
