#pragma once
// Buys the character being confirmed: pays, reports, wears it and offers to share the news.
#include "platform/scene/Behaviour.h"

namespace rt {
class Text;
}  // namespace rt

class KZUICharacterBuyConfirmYesBtn : public rt::Behaviour {
public:
    rt::Text* priceText = nullptr;  // child "Price"
    int characterPrice = 0;

    void Create();
    void SetPrice(int _price);
    void OnClick();
};
