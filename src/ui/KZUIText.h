#pragma once
// A text element with fades, colour tweens and scale tweens on top (the rank and score texts).
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/tween/Easing.h"

namespace rt {
class Text;
}  // namespace rt

class KZUIText : public rt::Behaviour {
public:
    static constexpr float FadeDuration = 0.3f;

    // The wrapped text element (on the same object).
    rt::Text* text = nullptr;
    // The colour last applied; starts as the text element's colour.
    glm::vec4 color{1.0f};
    // The text element's alpha at start: a fade-in ends there.
    float maxAlpha = 1.0f;
    int uniqueIdColor = -1;
    int uniqueIdScale = -1;

    void Start() override { Init(); }

    void SetValue(std::string_view value);
    // Plain digits below 1000 (negative numbers too); thousands separated by commas from 1000 up.
    void SetValue(int64_t value);
    void SetValue(int value) { SetValue(static_cast<int64_t>(value)); }
    void SetColor(const glm::vec4& newColor);
    // Shrinks the font (never below MinFitFontSize, never above the size the text was made with)
    // so that the current string fits the width of its rectangle: a best score of nineteen digits
    // stays inside its box. Lays the text out: call it outside play frames.
    void ShrinkToFit();
    static constexpr int MinFitFontSize = 8;

    void CancelAniColor();
    void CancelAniScale();
    void CancelAniAll() {
        CancelAniColor();
        CancelAniScale();
    }

    void Show(bool isAni);
    void Hide(bool isAni);
    // Applies `fromColor`, tweens to `toColor`, and applies `completeColor` at the end.
    void AniColor(const glm::vec4& fromColor, const glm::vec4& toColor, const glm::vec4& completeColor,
                  float durationSeconds, rt::Ease tweenType);
    void AniScale(const glm::vec3& vec3FromScale, const glm::vec3& vec3ToScale,
                  const glm::vec3& vec3CompleteScale, float durationSeconds, rt::Ease tweenType);

    // The text SetValue(value) shows, written into `buffer` (any 64-bit number fits).
    static std::string_view FormatValue(int64_t value, char (&buffer)[32]);

private:
    // Takes the text element and its colour once, on start or on the first call, whichever
    // comes first (the owner may set the text up before its first frame).
    void Init();
    void ApplyColor(const glm::vec4& c);
    void ApplyAlpha(float alpha);

    bool initialised = false;
    int madeFontSize = 0;  // the text element's font size at start
};
