#pragma once
// A burst of small pieces flung out from the middle of its node, turning, falling a little and
// fading: a new best score's moment of celebration. The pieces are made once at Create (each a
// tinted copy of `pieceSprite`) and only moved afterwards; the spread is a fixed pattern, so the
// burst draws nothing from the game's random source. Game time; the node shows only while it plays.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace rt {
class RectTransform;
class UiImage;
}  // namespace rt

class KZUIBurstEffect : public rt::Behaviour {
public:
    // Set in the scene.
    rt::Sprite pieceSprite;
    int pieceCount = 20;
    float pieceSize = 56.0f;  // canvas units
    float distance = 360.0f;  // how far the farthest pieces fly, canvas units
    float durationSeconds = 1.0f;

    // Makes the pieces (once) and hides the burst.
    void Create();
    // From the middle again.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    int PieceCount() const { return static_cast<int>(pieces_.size()); }

    void Update() override;

private:
    struct Piece {
        rt::RectTransform* rect = nullptr;
        rt::UiImage* image = nullptr;
    };
    void Place(float elapsedSeconds);

    std::vector<Piece> pieces_;
    bool playing_ = false;
    float elapsedSeconds_ = 0.0f;
};
