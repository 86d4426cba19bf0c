#pragma once
// The character catalogue and its grid. The catalogue is built once from the three character
// folders ("Textures/Character/Pattern", "Face", "Flag"): the sprites of a folder in name order,
// each character's frames in a row (2 per pattern, 4 per face, 1 per flag), named by its kind and
// its first frame ("Pattern00"). The grid has as many buttons as the largest kind has characters;
// a kind's tab uses the first ones and hides the rest.
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

#include "daily/KZCharacterData.h"
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class GridLayoutGroup;
}  // namespace rt
class KZUICharacterItemBtn;

class KZUICharacterScrollView : public rt::Behaviour, public rt::Singleton<KZUICharacterScrollView> {
public:
    static constexpr const char* ItemBtnTemplate = "Prefabs/UI/Character Item Btn";
    // Grid cells: this side on a 4:3 view, the other on a 2:1 (or taller) view, blended between.
    static constexpr float WideScreenCellSize = 240.0f;
    static constexpr float TallScreenCellSize = 180.0f;
    static constexpr float SpacingShare = 0.1f;

    std::map<std::string, KZCharacterData> dicCharacterData;
    std::vector<std::string> arrPatternCharacterName;
    std::vector<std::string> arrFaceCharacterName;
    std::vector<std::string> arrFlagCharacterName;
    std::vector<KZUICharacterItemBtn*> arrItemBtn;
    KZUICharacterItemBtn* selectedItemBtn = nullptr;
    // The grid (child "Viewport/Content").
    rt::GridLayoutGroup* gridLayout = nullptr;

    // The cell side for a view of `width` x `height` pixels (the spacing is SpacingShare of it).
    static float GridCellSizeFor(int width, int height);

    void Create();
    void Show(KZCharacterType characterType);
    void SetSelectedItem(KZUICharacterItemBtn* itemBtn, bool isJustPurchased);
    void SetDataPurchase(const std::string& characterName, bool isPurchased);
    // The frames of the selected character; empty when the stored name is in no entry.
    std::vector<rt::TexturePtr> GetSelectedCharacterTexture() const;

    const std::vector<std::string>& NamesOf(KZCharacterType characterType) const;

private:
    void AddCharacters(KZCharacterType kind, const std::vector<std::string>& sprites);
};
