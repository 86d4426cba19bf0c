#include "stage/KZTDCanvasPlayWaveInfo.h"
#include "ui/settings/AccessOptions.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <glm/glm.hpp>
#include <string_view>

#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/KZUIText.h"

namespace {
KZUIText* FindText(rt::Node* owner, const char* childName) {
    rt::Node* child = owner->Find(childName);
    KZUIText* text = child ? child->GetComponent<KZUIText>() : nullptr;
    if (text == nullptr)
        rt::Log::Error(owner->Path() + ": the wave banner expects a child \"" + childName +
                       "\" with a KZUIText; that part of the banner stays blank");
    return text;
}
}  // namespace

void KZTDCanvasPlayWaveInfo::Create() {
    rt::Node* node = GetNode();
    if (canvasGroup == nullptr) canvasGroup = node->GetComponent<rt::CanvasGroup>();
    if (rectTrans == nullptr) rectTrans = node->GetComponent<rt::RectTransform>();
    if (canvasGroup == nullptr || rectTrans == nullptr)
        rt::Log::Error(node->Path() +
                       ": the wave banner needs a CanvasGroup and a RectTransform on its node; it cannot "
                       "slide or fade, though the waves still begin");
    waveStandUpText = FindText(node, "Stand Up Text");
    waveShadowText = FindText(node, "Shadow Text");
    if (rectTrans != nullptr) vec2RectAnchoredPos = rectTrans->anchoredPosition;
    FitToCanvas();
    Apply(RightHidePosX, 0.0f);
}

std::string_view KZTDCanvasPlayWaveInfo::Label(char* buffer, size_t size) {
    // Numbers and words written into the caller's buffer: no heap in play.
    size_t used = 0;
    const auto append = [&](std::string_view part) {
        const size_t n = std::min(part.size(), size - used);
        std::memcpy(buffer + used, part.data(), n);
        used += n;
    };
    const auto appendNumber = [&](int value) {
        const auto [end, error] = std::to_chars(buffer + used, buffer + size, value);
        if (error == std::errc()) used = static_cast<size_t>(end - buffer);
    };
    const KZGameManager* game = KZGameManager::Instance();
    if (game != nullptr && !game->IsInfinity()) {
        // A stage has no waves: the banner names the stage, as its preview does ("Lv 1-7").
        append("Lv ");
        appendNumber(game->currStageLevel);
        append("-");
        appendNumber(game->currStageNum);
    } else {
        // "WAVE " in the current language, then the number (the word is kept short of the end).
        const KZPlayManager* play = KZPlayManager::Instance();
        const std::string_view word = rt::Localization::Current().Get("Play/Wave");
        append(word.substr(0, std::min(word.size(), size > 16 ? size - 16 : 0)));
        appendNumber(play ? play->wave : 1);
    }
    return {buffer, used};
}

void KZTDCanvasPlayWaveInfo::FitToCanvas() {
    // The banner's own x is the slide (in canvas units, as the slide's numbers are), so its
    // parts shrink instead: each about the banner's middle, where they are centred.
    const float scale = KZConst::NarrowCanvasScale();
    if (scale >= 1.0f) return;
    rt::Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        rt::Node* part = node->Child(i);
        if (auto* rect = part->GetComponent<rt::RectTransform>()) rect->anchoredPosition *= scale;
        part->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

void KZTDCanvasPlayWaveInfo::FitLabel() {
    // A label longer than the ribbon is set smaller; "WAVE n" fits as it is, so a wave's
    // banner in play lays nothing out again beyond the new number.
    if (waveStandUpText != nullptr) waveStandUpText->ShrinkToFit();
    if (waveShadowText != nullptr) waveShadowText->ShrinkToFit();
}

// Covers both slides, because Show and Hide store their tween in the same id.
bool KZTDCanvasPlayWaveInfo::IsShowing() const {
    return rt::Tween::IsRunning(aniTweenId);
}

void KZTDCanvasPlayWaveInfo::CancelAni() {
    rt::Tween::Cancel(aniTweenId);
    aniTweenId = 0;
}

void KZTDCanvasPlayWaveInfo::Apply(float posX, float alpha) {
    vec2RectAnchoredPos.x = posX;
    if (rectTrans != nullptr) rectTrans->anchoredPosition = vec2RectAnchoredPos;
    if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
}

void KZTDCanvasPlayWaveInfo::Show() {
    // A banner still on its way (a quick retry after a death) is replaced, so that only one
    // banner ever starts a wave.
    CancelAni();
    char buffer[64] = {};
    const std::string_view label = Label(buffer, sizeof buffer);
    if (waveStandUpText != nullptr) waveStandUpText->SetValue(label);
    if (waveShadowText != nullptr) waveShadowText->SetValue(label);
    FitLabel();

    // Reduced motion: the banner fades in and out where it stands instead of sweeping across.
    if (AccessOptions::Current().ReducedMotion()) {
        Apply(CenterPosX, 0.0f);
        aniTweenId = rt::Tween::Value(this, 0.0f, 1.0f, WaveAniShowDuration)
                         .OnUpdate([this](float v) { Apply(CenterPosX, std::min(1.0f, 4.0f * v)); })
                         .OnComplete([this] { Hide(); })
                         .Id();
        return;
    }
    Apply(RightHidePosX, 0.0f);
    aniTweenId = rt::Tween::Value(this, 0.0f, 1.0f, WaveAniShowDuration)
                     .SetEase(rt::Ease::OutQuart)
                     .OnUpdate([this](float v) {
                         Apply(RightHidePosX + (CenterPosX - RightHidePosX) * v, std::min(1.0f, 4.0f * v));
                     })
                     .OnComplete([this] { Hide(); })
                     .Id();
}

void KZTDCanvasPlayWaveInfo::Hide() {
    CancelAni();
    const bool calm = AccessOptions::Current().ReducedMotion();
    aniTweenId = rt::Tween::Value(this, 0.0f, 1.0f, WaveAniHideDuration)
                     .SetEase(rt::Ease::InQuad)
                     .OnUpdate([this, calm](float v) {
                         Apply(calm ? CenterPosX : CenterPosX + (LeftHidePosX - CenterPosX) * v,
                               v < 0.5f ? 1.0f : std::min(1.0f, 4.0f * (1.0f - v)));
                     })
                     .OnComplete([this] {
                         aniTweenId = 0;
                         Apply(LeftHidePosX, 0.0f);
                         // The play manager starts the wave only while playing: a banner that
                         // ends after a death starts nothing.
                         if (KZPlayManager* play = KZPlayManager::Instance()) play->StartPlayWaveBeginMode();
                     })
                     .Id();
}
