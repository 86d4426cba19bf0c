#pragma once
// A share button of the result screen: a window onto the run, cycling through the play pictures
// of the run (one a second) and the picture taken when play ended, over and over. A tap shares
// the score, the game's web page and the end-of-play picture through the share sheet. The small
// one sits beside the scores whenever the offer below is not the big share offer, which is the
// same button given the room.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "platform/render/Texture.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/ShareService.h"

namespace rt {
class CanvasGroup;
class RawImage;
}  // namespace rt

class KZUIResultShareBtn : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float PictureSeconds = 1.0f;

    rt::CanvasGroup* canvasGroup = nullptr;
    // Set in the scene: the picture, inside a parent rectangle that clips it.
    rt::RawImage* screenshotRawImg = nullptr;

    // From the result panel's Create: transparent and untouchable; the picture sized to cover
    // its parent at the screen's shape.
    void Create();
    // Pops in, then cycles the pictures until Hide.
    void Show();
    void Hide();
    void OnClick();

    // The size that covers `parentSize` with a picture of the screen's shape (`screenAspect` =
    // height / width): the parent's width if the screen is taller than the parent, else its
    // height.
    static glm::vec2 CoverSize(glm::vec2 parentSize, float screenAspect);
    // "I just scored 42points! #RoadTrot @KAZEMO ".
    static std::string ShareText(int64_t score);

private:
    rt::Routine EnuShow();
    void FitScreenshot();
    void ShowPicture(const rt::TexturePtr& texture);
    void FinishedSharing(rt::ShareResult result);
    bool isSharing = false;
};
