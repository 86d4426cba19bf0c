#pragma once
// The shape both score boxes of the result screen share: the box drops into place, then its
// "Score" text counts up from 0 to the score in about twenty steps of 0.05 s (each step one
// larger than the last) and ends exactly on it. Two layouts: wide (right edge at
// stretchedAnchorMaxX) when the big share offer leaves room, narrow (the right edge the scene
// gives) otherwise.
#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace rt {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace rt
class KZUIText;

class KZUIResultScoreContainer : public rt::Behaviour {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float CountUpFirstDelay = 0.6f;
    static constexpr float CountUpStepSeconds = 0.05f;
    static constexpr double CountUpFirstStepShare = 0.05;

    rt::CanvasGroup* canvasGroup = nullptr;
    rt::RectTransform* rectTrans = nullptr;
    rt::Text* scoreText = nullptr;  // child "Score"
    // The same text's fitting: a score too wide for the box is set smaller.
    KZUIText* scoreFitText = nullptr;
    // The value shown during the count-up.
    int64_t writtenScore = 0;
    float stretchedAnchorMaxX = 0.95f;
    float reducedAnchorMaxX = 0.95f;  // taken from the scene at Create
    glm::vec2 vec2AnchorMax{1.0f};

    // From the result panel's Create: takes the parts and the scene's right edge; transparent.
    virtual void Create();
    void SetStretchedLayout();
    void SetReducedLayout();
    // Fades and drops in, then counts up after 0.6 s.
    virtual void Show();
    // Stops everything where it is and turns transparent.
    virtual void Hide();

    // "0,0": plain digits below 1000 (negatives too), thousands separated by commas from 1000 up.
    void SetScore(int64_t score);
    // The first step of a count-up to `target`: 5 % of it, at least 1.
    static int64_t FirstCountUpStep(int64_t target);

protected:
    // The score to count up to, read (and kept) when the count-up begins.
    virtual int64_t TakeTargetScore() = 0;
    virtual void OnCountUpBegin() {}
    // Runs at the end of the count-up, inside it: a never-ending emphasis may stay here until Hide.
    virtual rt::Routine OnCountUpEnd();

private:
    rt::Routine EnuScore(float delay);
    void SetAnchorMaxX(float x);
};
