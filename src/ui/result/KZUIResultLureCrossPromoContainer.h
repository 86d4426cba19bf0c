#pragma once
// The promotion of one of the studio's other games: its wide picture in a window (the two
// halves side by side, the pair fitted to cover the window whatever its shape), its icon, its
// name and a line about it, and a pulsing download button that opens its store page. A
// promotion whose pictures are not all there hides at once, and so does one that would share
// the screen with an ad.
#include <glm/vec2.hpp>

#include "ads/KZCrossPromoType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class LocalizedText;
class Node;
class RawImage;
class RectTransform;
}  // namespace rt

class KZUIResultLureCrossPromoContainer : public rt::Behaviour {
public:
    // The picture's width over its height.
    static constexpr float LandscapeAspect = 2.0f;

    // Set in the scene.
    rt::RectTransform* landscapeMaskRectTrans = nullptr;      // the window
    rt::RectTransform* landscapContainerRectTrans = nullptr;  // holds both halves
    rt::RawImage* landscape_L_RawImg = nullptr;
    rt::RawImage* landscape_R_RawImg = nullptr;
    rt::RawImage* appIconRawImg = nullptr;
    rt::LocalizedText* appTitleLocalize = nullptr;
    rt::LocalizedText* appDescLocalize = nullptr;
    rt::Node* downloadBtnObj = nullptr;

    float landscapeMaskRatio = 0.0f;  // window height / width
    glm::vec2 vec2LandscapeImgSize{0.0f};
    KZCrossPromoType crossPromoType = KZCrossPromoType::None;

    void Create();
    void Show();
    void Hide();
    void OnClickDownload();

    static bool IsAdOnScreen();

private:
    // Every frame: hides the promotion once an ad is on screen, and refits the picture when the
    // window changed size.
    rt::Routine EnuCheckAd();
    // Reads the window's size and covers it with the 2:1 pair.
    void FitLandscape();
};
