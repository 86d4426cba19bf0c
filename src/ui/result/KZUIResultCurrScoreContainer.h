#pragma once
// The result screen's score box for the run that just ended. A new best score gets its shadow,
// a score that keeps swelling and shrinking, the animated "new best" badge and a burst of
// confetti from it when the count-up lands.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/ui/Sprite.h"
#include "ui/result/KZUIResultScoreContainer.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUIBurstEffect;

class KZUIResultCurrScoreContainer : public KZUIResultScoreContainer {
public:
    static constexpr float EmphasisFrameSeconds = 0.1f;
    static constexpr float EmphasisScaleSeconds = 0.5f;
    static constexpr float EmphasisScaleDelay = 0.05f;
    static constexpr glm::vec3 EmphasisScale{1.1f, 1.05f, 1.0f};

    int64_t currScore = 0;
    // Set in the scene: the badge of a new best score and its animation frames.
    rt::UiImage* emphasisImg = nullptr;
    std::vector<rt::Sprite> arrEmphasisSprite;
    // Set in the scene: the confetti of a new best score.
    KZUIBurstEffect* bestBurst = nullptr;

    void Create() override;
    void Hide() override;

protected:
    int64_t TakeTargetScore() override;
    void OnCountUpBegin() override;
    rt::Routine OnCountUpEnd() override;

private:
    static bool IsLastPlayScoreBest();
};
