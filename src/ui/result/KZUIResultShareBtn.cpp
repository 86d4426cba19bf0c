/*
 * Fades and scales the button in, runs an endless slideshow of the run's pictures, and hands the
 * score, link and image to the share service. The slideshow lives in the "EnuShow" routine and the
 * entrance in tweens owned by the node, so Show and Hide have to end both. A separate flag, raised
 * in OnClick and lowered in FinishedSharing, allows one share at a time and is not touched by
 * Hide.
 */
#include "ui/result/KZUIResultShareBtn.h"

#include <glm/glm.hpp>

#include "data/KZDataManager.h"
#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"

namespace {
constexpr const char* ShareTypeResult = "Result";

void SetShareBtnShown(rt::CanvasGroup* group, float alpha, bool interactable) {
    if (group == nullptr) return;
    group->alpha = alpha;
    group->interactable = interactable;
}
}  // namespace

glm::vec2 KZUIResultShareBtn::CoverSize(glm::vec2 parentSize, float screenAspect) {
    // An empty parent, or an aspect that is zero, negative or NaN, gives the parent's size back
    // and avoids a division by zero.
    if (parentSize.x <= 0.0f || parentSize.y <= 0.0f || !(screenAspect > 0.0f)) return parentSize;
    // For a 200 by 200 parent, an aspect of 2 exceeds the parent's 1, giving 200 by 400; an aspect
    // of 0.5 gives 400 by 200. The overhang is left for the parent to clip.
    if (screenAspect > parentSize.y / parentSize.x) return {parentSize.x, screenAspect * parentSize.x};
    return {parentSize.y / screenAspect, parentSize.y};
}

std::string KZUIResultShareBtn::ShareText(int64_t score) {
    return "I just scored " + std::to_string(score) + "points! #RoadTrot @KAZEMO ";
}

void KZUIResultShareBtn::Create() {
    rt::Node* node = GetNode();
    canvasGroup = node->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(node->Path() + ": the share button needs a CanvasGroup on its node to show");
    if (screenshotRawImg == nullptr)
        rt::Log::Error(node->Path() +
                       ": KZUIResultShareBtn.screenshotRawImg is not set in the scene; the button shows no "
                       "pictures");
    SetShareBtnShown(canvasGroup, 0.0f, false);
    FitScreenshot();
    ShowPicture(nullptr);
}

void KZUIResultShareBtn::FitScreenshot() {
    if (screenshotRawImg == nullptr) return;
    rt::Node* picture = screenshotRawImg->GetNode();
    auto* rect = picture->GetComponent<rt::RectTransform>();
    const rt::Node* parent = picture->Parent();
    const auto* parentRect = parent != nullptr ? parent->GetComponent<rt::RectTransform>() : nullptr;
    if (rect == nullptr || parentRect == nullptr) return;
    // Both anchors sit on the parent's centre, so sizeDelta is the picture's full size and what
    // overhangs is shared equally between opposite sides.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = glm::vec2(0.0f);
    rect->sizeDelta = CoverSize(parentRect->Size(), rt::Screen::Current().Aspect());
}

void KZUIResultShareBtn::ShowPicture(const rt::TexturePtr& texture) {
    if (screenshotRawImg == nullptr) return;
    screenshotRawImg->texture = texture;
    // Without a picture (none was taken) the frame's own art shows, not a blank white card.
    screenshotRawImg->GetNode()->SetActive(texture != nullptr);
}

void KZUIResultShareBtn::Show() {
    StopRoutine("EnuShow");
    StartRoutine("EnuShow", EnuShow());
}

rt::Routine KZUIResultShareBtn::EnuShow() {
    rt::Node* node = GetNode();
    // Tweens left from an earlier Show or Hide would go on writing the alpha and scale set below,
    // so they are cancelled first.
    rt::Tween::CancelOwner(node);
    FitScreenshot();  // the window may have changed shape since the start
    // The button takes taps from the first frame of the fade, while it is still transparent.
    SetShareBtnShown(canvasGroup, 0.0f, true);
    rt::Tween::Value(node, 0.0f, 1.0f, ShowDuration).OnUpdate([this](float alpha) {
        if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
    });
    // Starts at double size and shrinks to 1; the OutBack ease dips slightly below 1 before
    // settling.
    node->SetLocalScale(glm::vec3(2.0f, 2.0f, 1.0f));
    rt::Tween::Scale(node, glm::vec3(1.0f), ShowDuration).SetEase(rt::Ease::OutBack);

    const KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr) co_return;
    const rt::TexturePtr share = game->hasShareScreenShot ? game->shareScreenShotTexture2D : nullptr;
    // With 3 play pictures a round lasts 4 s. The wait after the end picture also runs when there
    // are no play pictures, so the loop gives control back on every round and cannot freeze the
    // game.
    for (;;) {
        for (int index = 0; index < game->screenShotCount; ++index) {
            ShowPicture(game->arrGifScreenShotTexture2D[static_cast<size_t>(index)]);
            co_await rt::Wait(PictureSeconds);
        }
        ShowPicture(share);
        co_await rt::Wait(PictureSeconds);
    }
}

void KZUIResultShareBtn::Hide() {
    // The routine and the tweens end before the state is reset, otherwise the next step could put
    // a picture back or raise the alpha again.
    StopRoutine("EnuShow");
    rt::Tween::CancelOwner(GetNode());
    ShowPicture(nullptr);
    SetShareBtnShown(canvasGroup, 0.0f, false);
}

void KZUIResultShareBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    // One share at a time: a second tap while the sheet is open starts nothing.
    if (isSharing) return;
    rt::ShareService* service = rt::ShareService::Instance();
    if (service == nullptr) {
        FinishedSharing(rt::ShareResult::Failed);
        return;
    }
    // Raised before the service is called: if the result came back within the call, raising it
    // afterwards would leave the button refusing every later tap.
    isSharing = true;
    rt::ShareContent content;
    const KZDataManager* data = KZDataManager::Instance();
    content.text = ShareText(data != nullptr ? data->GetCurrentScore() : 0);
    content.link = KZConst::ThisAppSiteUrl();
    const KZGameManager* game = KZGameManager::Instance();
    // The image is attached only when an end picture was taken; otherwise the text and link go
    // alone.
    if (game != nullptr && game->hasShareScreenShot) content.image = game->shareScreenShotTexture2D->image;
    const glm::vec2 anchor = rt::Input::Current().LastTouchPosition();
    service->Share(rt::ShareTarget::Sheet, content, anchor.x, anchor.y,
                   [this](rt::ShareResult result) { FinishedSharing(result); });
}

// Each share ends here, including one that found no service, and this is the only place that lets
// the next tap share again.
void KZUIResultShareBtn::FinishedSharing(rt::ShareResult result) {
    isSharing = false;
    if (result == rt::ShareResult::Failed) rt::Log::Warning("KZUIResultShareBtn: the result share failed");
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance()) analytics->Share(ShareTypeResult);
}
