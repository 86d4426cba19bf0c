#pragma once
// One of the two invisible touch areas of the play screen (left half: brake, right half: run).
// A half reports held from its own press until its own release, the finger leaving it, or a
// press on the other half: the latest press always wins. Each half also follows one key (the
// arrow keys unless the player gave it another). With the hold latch on, a press holds the half
// until a second press on it (or a press on the other half), whatever the finger does between.
// Beginners see a short flash on the half they touch.
#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/PointerHandler.h"

namespace rt {
class UiImage;
}  // namespace rt

class KZUIPlayTouchInput : public rt::Behaviour, public rt::PointerHandler {
public:
    // Shared by both halves and reset when play ends. Nothing counts presses in it, so only the
    // play count and the score limit the flash.
    static inline int PlayTouchCount = 0;

    // The flash: from this alpha to 0 over HideDuration.
    static constexpr float PointerDownAlpha = 0.2f;
    static constexpr float HideDuration = 0.3f;
    // Who sees the flash: at most this many plays in all, a run score below the limit.
    static constexpr int FlashMaxPlayCountAllTime = 3;
    static constexpr int FlashMaxScore = 100;
    static constexpr int FlashMaxPlayTouchCount = 3;

    // The half's own full-height image; taken by Create.
    rt::UiImage* img = nullptr;
    // The image's colour; only its alpha is animated.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
    // The running flash tween (0: none).
    int tweenUniqueId = 0;
    bool isPointerDown = false;

    void Create();

    // A press on the area (or the half's arrow key going down).
    virtual void PointerDown();
    void PointerRelease() { isPointerDown = false; }
    // Held or let go by one-switch play (no flash, no key).
    void SetHeld(bool held);

    // The key this half follows.
    virtual rt::Key KeyboardKey() const = 0;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(const rt::PointerEvent& event) override;
    void OnPointerUp(const rt::PointerEvent& event) override;
    void OnPointerExit(const rt::PointerEvent& event) override;
    // A finger held since before an overlay (the tutorial card, the pause overlay) closed counts
    // as a press here once the overlay is gone.
    bool TakesHeldFingers() const override { return true; }

private:
    void ApplyFlashAlpha(float alpha);
    // A press by finger or key: PointerDown, or with the hold latch on a second press letting go.
    void Press();

    // The hold came from the arrow key. A key let go while the play screen was hidden (between
    // runs) sends no release to the half, so the half checks the key itself when it is back.
    bool isHeldByKey = false;
    // This half has seen the key's current hold (pressed while the half was there).
    bool keyDownSeen = false;
};
