/*
 * Animates a ring of image pieces as a function of elapsed time alone: Place works out position,
 * spin, scale and opacity afresh, so no frame builds on the one before. Create makes the pieces
 * and ends in Stop; Play rewinds the clock, and Update advances it until durationSeconds, when
 * Stop deactivates the node. Create has to come before Play, or there is nothing to place.
 */
#include "ui/KZUIBurstEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace {
constexpr float BurstTwoPi = 6.2831853f;
// The game's accent, gold, sky blue, green and white, in turn.
constexpr glm::vec4 PieceColors[] = {{0.988f, 0.075f, 0.408f, 1.0f},
                                     {1.0f, 0.773f, 0.192f, 1.0f},
                                     {0.149f, 0.612f, 1.0f, 1.0f},
                                     {0.251f, 0.784f, 0.408f, 1.0f},
                                     {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr int PieceColorCount = static_cast<int>(sizeof(PieceColors) / sizeof(PieceColors[0]));
// How far the pieces sink by the end (a little weight), and when they start to fade.
constexpr float FallShare = 0.3f;
constexpr float FadeFrom = 0.55f;
// Turns a piece makes over the burst.
constexpr float SpinTurns = 0.75f;

// Fast at first, then slowing to rest: t = 0.5 gives 1 - 0.125 = 0.875.
float EaseOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
}  // namespace

void KZUIBurstEffect::Create() {
    rt::Node* node = GetNode();
    if (pieces_.empty()) {
        // A negative count becomes 0, because cast to size_t it would ask reserve for an enormous
        // size.
        const int count = std::max(0, pieceCount);
        pieces_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            rt::Node* child = node->CreateChild("Piece " + std::to_string(i));
            Piece piece;
            piece.rect = child->AddComponent<rt::RectTransform>();
            piece.rect->sizeDelta = glm::vec2(pieceSize);
            piece.image = child->AddComponent<rt::UiImage>();
            piece.image->sprite = pieceSprite;
            piece.image->preserveAspect = true;
            piece.image->raycastTarget = false;
            piece.image->color = PieceColors[i % PieceColorCount];
            pieces_.push_back(piece);
        }
    }
    Stop();
}

void KZUIBurstEffect::Play() {
    playing_ = true;
    elapsedSeconds_ = 0.0f;
    GetNode()->SetActive(true);
    // Placed at once, so the pieces don't appear where an earlier burst left them until the next
    // Update.
    Place(0.0f);
}

void KZUIBurstEffect::Stop() {
    playing_ = false;
    elapsedSeconds_ = 0.0f;
    GetNode()->SetActive(false);
}

void KZUIBurstEffect::Update() {
    if (!playing_) return;
    elapsedSeconds_ += GetTime().deltaTime;
    if (elapsedSeconds_ >= durationSeconds) {
        Stop();
        return;
    }
    Place(elapsedSeconds_);
}

void KZUIBurstEffect::Place(float elapsedSeconds) {
    // A duration of 0 or less counts as finished, which avoids a division by zero.
    const float t = durationSeconds > 0.0f ? std::clamp(elapsedSeconds / durationSeconds, 0.0f, 1.0f) : 1.0f;
    const float out = EaseOutCubic(t);
    // Opaque up to FadeFrom, then linear down to 0: t = 0.775 gives 1 - 0.225 / 0.45 = 0.5.
    const float alpha = t < FadeFrom ? 1.0f : 1.0f - (t - FadeFrom) / (1.0f - FadeFrom);
    const int count = static_cast<int>(pieces_.size());
    for (int i = 0; i < count; ++i) {
        const Piece& piece = pieces_[static_cast<std::size_t>(i)];
        // Evenly round, every other piece a little behind, at three distances.
        const float angle =
            BurstTwoPi * (static_cast<float>(i) + (i % 2 == 0 ? 0.0f : 0.35f)) / static_cast<float>(count);
        // The factors repeat as 0.6, 0.8 and 1.0, so pieces 2, 5, 8 and so on reach the full
        // distance.
        const float reach = distance * (0.6f + 0.2f * static_cast<float>(i % 3));
        const glm::vec2 direction{std::cos(angle), std::sin(angle)};
        // The sink grows with t squared while the flight eases off: at t = 0.5 a piece has 0.875
        // of its reach but has sunk only 0.075 of distance.
        piece.rect->anchoredPosition =
            direction * reach * out - glm::vec2(0.0f, distance * FallShare * t * t);
        // Even and odd pieces turn opposite ways, ending at 270 degrees either side.
        const float spin = (i % 2 == 0 ? 1.0f : -1.0f) * SpinTurns * 360.0f * out;
        piece.rect->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, spin});
        piece.rect->GetNode()->SetLocalScale(glm::vec3(1.0f - 0.4f * t));
        piece.image->color.a = alpha;
    }
}
