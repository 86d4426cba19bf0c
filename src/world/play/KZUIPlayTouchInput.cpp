#include "world/play/KZUIPlayTouchInput.h"

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"
#include "ui/settings/AccessOptions.h"

void KZUIPlayTouchInput::Create() {
    img = GetNode()->GetComponent<rt::UiImage>();
    if (img == nullptr) {
        rt::Log::Error(
            GetNode()->Path() +
            ": a play screen half needs an Image on its node (its touch area); it cannot be touched");
        return;
    }
    color = img->color;
}

void KZUIPlayTouchInput::ApplyFlashAlpha(float alpha) {
    color.a = alpha;
    if (img != nullptr) img->color = color;
}

void KZUIPlayTouchInput::PointerDown() {
    isPointerDown = true;
    const KZDataManager* data = KZDataManager::Instance();
    if (data == nullptr) return;
    // The play limit is inclusive and the score limit exclusive: play 3 at score 99 flashes, play
    // 4 or score 100 does not.
    const bool isBeginner = data->GetPlayCountAllTime() <= FlashMaxPlayCountAllTime &&
                            data->GetCurrentScore() < FlashMaxScore &&
                            PlayTouchCount <= FlashMaxPlayTouchCount;
    if (!isBeginner) return;
    // A second press restarts the flash.
    rt::Tween::Cancel(tweenUniqueId);
    tweenUniqueId = rt::Tween::Value(this, PointerDownAlpha, 0.0f, HideDuration)
                        .OnUpdate([this](float alpha) { ApplyFlashAlpha(alpha); })
                        .Id();
}

void KZUIPlayTouchInput::Press() {
    // Latched, a second press on the half lets it go; a press on the other half moves the latch.
    if (AccessOptions::Current().HoldLatch() && isPointerDown) {
        isPointerDown = false;
        return;
    }
    PointerDown();
}

void KZUIPlayTouchInput::Update() {
    const rt::Input& input = rt::Input::Current();
    const rt::Key key = KeyboardKey();
    const bool latch = AccessOptions::Current().HoldLatch();
    // A key that went down while this half was away (an overlay or another screen in front)
    // counts as a press once the half is back, like a key pressed now.
    const bool held = input.KeyHeld(key);
    if (input.KeyPressed(key) || (held && !keyDownSeen)) {
        Press();
        isHeldByKey = isPointerDown;
    }
    keyDownSeen = held;
    if (latch) return;
    if (input.KeyReleased(key) || (isHeldByKey && !input.KeyHeld(key))) {
        isPointerDown = false;
        isHeldByKey = false;
    }
}

void KZUIPlayTouchInput::OnDisable() {
    keyDownSeen = false;
}

void KZUIPlayTouchInput::OnPointerDown(const rt::PointerEvent&) {
    Press();
    isHeldByKey = false;
}

void KZUIPlayTouchInput::OnPointerUp(const rt::PointerEvent&) {
    if (!AccessOptions::Current().HoldLatch()) isPointerDown = false;
}

void KZUIPlayTouchInput::OnPointerExit(const rt::PointerEvent&) {
    if (!AccessOptions::Current().HoldLatch()) isPointerDown = false;
}

void KZUIPlayTouchInput::SetHeld(bool held) {
    isPointerDown = held;
    isHeldByKey = false;
}
