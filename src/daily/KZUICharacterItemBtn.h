#pragma once
// One cell of the character grid: the character's icon in a white border, a lock with the price
// while the player does not own it, and a tick on the selected character.
#include <string>

#include "daily/KZCharacterData.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class Node;
class Text;
class UiImage;
}  // namespace rt

class KZUICharacterItemBtn : public rt::Behaviour {
public:
    rt::UiImage* borderImg = nullptr;     // its own image
    rt::UiImage* characterImg = nullptr;  // child "Image"
    rt::Node* lockObj = nullptr;          // child "Lock Container"
    rt::Text* priceText = nullptr;        // its child "Price"
    rt::Node* selectIcon = nullptr;       // child "Select Icon"
    KZCharacterData* characterData = nullptr;
    std::string characterName;

    void Create();
    void Show(KZCharacterData* _characterData, const std::string& _characterName, int characterPrice);
    void Hide();
    void Selected();
    void Unselected();
    void OnClick();
    const rt::Sprite& GetSprite() const;
    const std::string& GetCharacterName() const { return characterName; }
};
