#pragma once
// The stamina bar of the play HUD: a fill image over a background that flashes while stamina is
// low. The cube reports its stamina every frame it spends some, and at the end of a crossing.
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace rt {
class UiImage;
}  // namespace rt

class KZTDCanvasStatBarContainer : public rt::Behaviour {
public:
    // One swing of the low-stamina flash.
    static constexpr float LackFocusAniDuration = 0.5f;
    // Below this fill the background flashes.
    static constexpr float LackFocusThresholdPercent = 0.3f;
    // Seconds a full bar takes to fill up at PlayBegin (an empty one: all of it).
    static constexpr float FillDuration = 0.3f;
    // Seconds a full bar takes to drain at HomeBegin.
    static constexpr float DrainDuration = 0.5f;

    // The children "Bg" and "Fg"; the foreground is a filled image.
    rt::UiImage* bgImg = nullptr;
    rt::UiImage* fgImg = nullptr;
    // The background's colour from the scene; only its alpha is animated.
    glm::vec4 bgColor{1.0f};

    // Finds the two images, remembers the background colour and empties the bar.
    void Create();

    // Called by the cube with stamina / 100.
    void SetCurrentPercent(float percent);
    float GetCurrentPercent() const;
    // Whether the background is flashing.
    bool IsLackFocusing() const;

    // Called by KZTDCanvas: the bar drains at home and fills up when play begins.
    void StartHomeBeginState();
    void StartPlayBeginState();

private:
    void CancelAni();
    void SetBgAlpha(float alpha);
    void SetFill(float fill);

    // The fill shown (kept here too, so the flash works even if "Fg" is missing).
    float currPercent = 0.0f;
    int fillTweenId = 0;
    int lackFocusTweenId = 0;
};
