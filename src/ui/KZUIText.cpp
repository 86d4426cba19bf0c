/*
 * Wraps a text element so that its owner can set strings or numbers, fade it, tint it and scale
 * it. The methods that write to the text first run a one-time setup, which records the element's
 * original colour, alpha and font size as the reference for later fades and fitting. Fades and
 * colour tweens share one tween id, so a new one replaces the other; scale has its own id and can
 * run beside them.
 */
#include "ui/KZUIText.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void KZUIText::Init() {
    if (initialised) return;
    // Set before the lookup, so a missing Text is logged once. The later calls then find `text`
    // null and skip it.
    initialised = true;
    if (text == nullptr) text = GetNode()->GetComponent<rt::Text>();
    if (text == nullptr) {
        rt::Log::Error(GetNode()->Path() + ": KZUIText needs a Text on its node; it shows nothing");
        return;
    }
    color = text->color;
    // Must be read before any fade touches the text, or a half-faded alpha would become the new
    // maximum.
    maxAlpha = text->color.a;
    madeFontSize = text->fontSize;
}

void KZUIText::ShrinkToFit() {
    Init();
    if (text == nullptr) return;
    const rt::RectTransform* rect = GetNode()->GetComponent<rt::RectTransform>();
    if (rect == nullptr || rect->Width() <= 0.0f) return;
    // Measures from the original size, so a short string gets its full size back after a long one
    // was shrunk.
    text->fontSize = madeFontSize;
    const float width = text->PreferredWidth();
    if (width <= rect->Width()) return;
    // Glyph widths grow with the size nearly in proportion; one more step down catches rounding.
    int size = static_cast<int>(static_cast<float>(madeFontSize) * rect->Width() / width);
    // A text made at size 40 that measures 400 in a box 300 wide starts at 40 * 300 / 400 = 30,
    // then loses one size at a time while it is still too wide. At MinFitFontSize the loop ends
    // even if the string does not fit.
    for (text->fontSize = std::max(size, MinFitFontSize);
         text->fontSize > MinFitFontSize && text->PreferredWidth() > rect->Width();)
        --text->fontSize;
}

void KZUIText::ApplyColor(const glm::vec4& c) {
    if (text != nullptr) text->color = c;
}

void KZUIText::ApplyAlpha(float alpha) {
    ApplyColor(glm::vec4(color.r, color.g, color.b, alpha));
}

// Returns a view into `buffer` that ends at the buffer's end and has no terminating zero, so it is
// valid only as long as the buffer. The longest result is 25 characters: 19 digits and 6 commas.
std::string_view KZUIText::FormatValue(int64_t value, char (&buffer)[32]) {
    // Written backwards from the end of the buffer.
    char* end = buffer + sizeof(buffer);
    char* p = end;
    const bool negative = value < 0;
    // Magnitude as unsigned, so the smallest 64-bit number works too.
    uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1u : static_cast<uint64_t>(value);
    const bool separate = value >= 1000;
    int digits = 0;
    do {
        // The comma goes in before every fourth digit from the right: 1234567 puts down 7, 6, 5,
        // then a comma, and ends as "1,234,567". Negative numbers get none: -1234567 stays
        // "-1234567".
        if (separate && digits > 0 && digits % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
        ++digits;
    } while (magnitude != 0u);
    if (negative) *--p = '-';
    return std::string_view(p, static_cast<size_t>(end - p));
}

void KZUIText::SetValue(std::string_view value) {
    Init();
    if (text != nullptr) text->SetText(value);
}

void KZUIText::SetValue(int64_t value) {
    char buffer[32];
    SetValue(FormatValue(value, buffer));
}

void KZUIText::SetColor(const glm::vec4& newColor) {
    Init();
    // A running fade or colour tween would overwrite the new colour at its next update. `maxAlpha`
    // is left alone, so a later fade-in still ends at the original alpha.
    CancelAniColor();
    color = newColor;
    ApplyColor(color);
}

void KZUIText::CancelAniColor() {
    // Cancels by id, not by owner: the scale tween belongs to the same node and must go on
    // running.
    if (uniqueIdColor != -1) rt::Tween::Cancel(uniqueIdColor);
    uniqueIdColor = -1;
}

void KZUIText::CancelAniScale() {
    if (uniqueIdScale != -1) rt::Tween::Cancel(uniqueIdScale);
    uniqueIdScale = -1;
}

void KZUIText::Show(bool isAni) {
    Init();
    CancelAniColor();
    if (!isAni) {
        ApplyAlpha(maxAlpha);
        return;
    }
    ApplyAlpha(0.0f);
    // The tween runs from 0 to 1 and is scaled by `maxAlpha`: with 0.8, the halfway alpha is 0.4.
    uniqueIdColor = rt::Tween::Value(GetNode(), 0.0f, 1.0f, FadeDuration)
                        .OnUpdate([this](float t) { ApplyAlpha(maxAlpha * t); })
                        .OnComplete([this] { uniqueIdColor = -1; })
                        .Id();
}

void KZUIText::Hide(bool isAni) {
    Init();
    CancelAniColor();
    if (!isAni) {
        ApplyAlpha(0.0f);
        return;
    }
    // Takes over the colour now on screen, since the end colour of AniColor is applied to the text
    // but not stored in `color`; the fade would otherwise jump back to the tween's last colour.
    if (text != nullptr) color = glm::vec4(glm::vec3(text->color), color.a);
    uniqueIdColor = rt::Tween::Value(GetNode(), 1.0f, 0.0f, FadeDuration)
                        .OnUpdate([this](float t) { ApplyAlpha(maxAlpha * t); })
                        .OnComplete([this] { uniqueIdColor = -1; })
                        .Id();
}

void KZUIText::AniColor(const glm::vec4& fromColor, const glm::vec4& toColor, const glm::vec4& completeColor,
                        float durationSeconds, rt::Ease tweenType) {
    Init();
    ApplyColor(fromColor);
    CancelAniColor();
    uniqueIdColor = rt::Tween::Value(GetNode(), 0.0f, 1.0f, durationSeconds)
                        .SetEase(tweenType)
                        .OnUpdate([this, fromColor, toColor](float t) {
                            color = glm::mix(fromColor, toColor, t);
                            ApplyColor(color);
                        })
                        .OnComplete([this, completeColor] {
                            uniqueIdColor = -1;
                            ApplyColor(completeColor);
                        })
                        .Id();
}

void KZUIText::AniScale(const glm::vec3& vec3FromScale, const glm::vec3& vec3ToScale,
                        const glm::vec3& vec3CompleteScale, float durationSeconds, rt::Ease tweenType) {
    Init();
    rt::Node* node = GetNode();
    // The scale tween is given only its end value, so the node has to stand at the start scale
    // first.
    node->SetLocalScale(vec3FromScale);
    CancelAniScale();
    uniqueIdScale = rt::Tween::Scale(node, vec3ToScale, durationSeconds)
                        .SetEase(tweenType)
                        .OnComplete([this, node, vec3CompleteScale] {
                            uniqueIdScale = -1;
                            node->SetLocalScale(vec3CompleteScale);
                        })
                        .Id();
}
