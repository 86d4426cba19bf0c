#pragma once
// One kind's tab above the character grid: an icon and the "owned / all" count. The opened tab
// stands a little higher and in full colour; the others sit lower and faded.
#include <glm/glm.hpp>

#include "data/KZCharacterType.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class RectTransform;
class Text;
class UiImage;
}  // namespace rt

class KZUICharacterTab : public rt::Behaviour {
public:
    static constexpr float AniDuration = 0.5f;
    // How far the selected tab rises, as a share of the panel's height.
    static constexpr float SelectedRise = 0.02f;

    rt::RectTransform* rectTrans = nullptr;
    KZCharacterType characterType = KZCharacterType::None;
    rt::UiImage* iconImg = nullptr;     // child "Icon"
    rt::Text* itemCountText = nullptr;  // child "Item Count"
    glm::vec2 vec2AchorMin{0.0f};
    glm::vec2 vec2AchorMax{0.0f};
    glm::vec2 vec2UnselectedAchorMin{0.0f};
    glm::vec2 vec2UnselectedAchorMax{0.0f};
    glm::vec2 vec2SelectedAchorMin{0.0f};
    glm::vec2 vec2SelectedAchorMax{0.0f};
    glm::vec4 selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 unselectedColor{1.0f, 1.0f, 1.0f, 0.25f};

    void Create(KZCharacterType _characterType);
    void UpdateItemCountText(int unlockedCount, int totalCount);
    void Selected(bool withAni, float delay);
    void Unselected(bool withAni);
    void OnClick();

private:
    void MoveTo(glm::vec2 targetMin, glm::vec2 targetMax, const glm::vec4& color, bool withAni, float delay);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
};
