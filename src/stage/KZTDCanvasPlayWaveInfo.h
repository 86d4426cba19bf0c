#pragma once
// The "WAVE n" banner: slides in from the right, rests in the middle, slides out to the left, and
// when it has gone starts the wave (KZPlayManager::StartPlayWaveBeginMode). 3 s in all. A stage
// has no waves: there the banner names the stage ("Lv 1-7"). It is laid out for a 16:9 phone's
// canvas and keeps that look, smaller, on narrower ones; a label wider than the ribbon is set
// smaller.
#include <cstddef>
#include <glm/vec2.hpp>
#include <string_view>

#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
class RectTransform;
}  // namespace rt
class KZUIText;

class KZTDCanvasPlayWaveInfo : public rt::Behaviour {
public:
    static constexpr float WaveAniShowDuration = 2.0f;
    static constexpr float WaveAniHideDuration = 1.0f;
    // Anchored x of the banner: where it comes from, where it rests, where it goes.
    static constexpr float RightHidePosX = 500.0f;
    static constexpr float CenterPosX = 300.0f;
    static constexpr float LeftHidePosX = 100.0f;

    rt::CanvasGroup* canvasGroup = nullptr;
    rt::RectTransform* rectTrans = nullptr;
    // The children "Stand Up Text" and "Shadow Text": the same text as face and shadow.
    KZUIText* waveStandUpText = nullptr;
    KZUIText* waveShadowText = nullptr;
    // Only x is animated; y is the scene's.
    glm::vec2 vec2RectAnchoredPos{0.0f};

    void Create();
    // Slides in with "WAVE " + the play manager's wave (the stage's name in a stage), then Hide().
    void Show();
    // Slides out, then starts the wave.
    void Hide();

    // Whether the banner is sliding in or out.
    bool IsShowing() const;
    // What the banner reads now, written into `buffer` (of `size` chars).
    static std::string_view Label(char* buffer, size_t size);

private:
    // On a canvas narrower than a 16:9 phone's the banner keeps the phone's proportions.
    void FitToCanvas();
    // The label set smaller when it is wider than its box (the ribbon less its round ends).
    void FitLabel();
    void CancelAni();
    void Apply(float posX, float alpha);

    int aniTweenId = 0;
};
