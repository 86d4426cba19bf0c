/*
 * Promotes another game with a picture in two halves, an icon, localized texts and a download
 * button. Show picks the promotion, needs all three textures, and starts two routines: one pulses
 * the button, the other watches each frame for ads and for a change of size. An ad closes the
 * promotion for good until the next Show. Hide is the single way out, and it also serves the
 * failures within Show.
 */
#include "ui/result/KZUIResultLureCrossPromoContainer.h"

#include <glm/vec3.hpp>
#include <string>
#include "ads/KZADBannerManager.h"
#include "ads/KZADMRecManager.h"

#include "ads/KZCrossPromoManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/OpenUrl.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZSoundFXManager.h"
#include "ui/result/KZUIResultLureBtnPulse.h"

namespace {
void ReportMissingPromoField(const rt::Node* node, const char* field) {
    rt::Log::Error(node->Path() + ": KZUIResultLureCrossPromoContainer." + field +
                   " is not set in the scene");
}
}  // namespace

void KZUIResultLureCrossPromoContainer::Create() {
    rt::Node* node = GetNode();
    if (landscapeMaskRectTrans == nullptr) ReportMissingPromoField(node, "landscapeMaskRectTrans");
    if (landscapContainerRectTrans == nullptr) ReportMissingPromoField(node, "landscapContainerRectTrans");
    if (landscape_L_RawImg == nullptr) ReportMissingPromoField(node, "landscape_L_RawImg");
    if (landscape_R_RawImg == nullptr) ReportMissingPromoField(node, "landscape_R_RawImg");
    if (appIconRawImg == nullptr) ReportMissingPromoField(node, "appIconRawImg");
    if (appTitleLocalize == nullptr) ReportMissingPromoField(node, "appTitleLocalize");
    if (appDescLocalize == nullptr) ReportMissingPromoField(node, "appDescLocalize");
    if (downloadBtnObj == nullptr) ReportMissingPromoField(node, "downloadBtnObj");
    // A first fit with the size known at creation; Show measures again.
    FitLandscape();
    node->SetActive(false);
}

// Sizes the picture so that it covers the mask at a fixed 2:1 shape, with the overflow cut off. A
// mask of 300 x 100 has ratio 0.33, below 0.5, and gets a picture of 300 x 150; a mask of 200 x
// 200 has ratio 1 and gets 400 x 200.
void KZUIResultLureCrossPromoContainer::FitLandscape() {
    if (landscapeMaskRectTrans == nullptr) return;
    // Kept as the size last fitted; EnuCheckAd compares the mask with it to notice a resize.
    vec2LandscapeImgSize = landscapeMaskRectTrans->Size();
    // A mask of zero width takes ratio 0 instead of dividing by zero, and the picture then gets
    // size 0 as well.
    landscapeMaskRatio =
        vec2LandscapeImgSize.x > 0.0f ? vec2LandscapeImgSize.y / vec2LandscapeImgSize.x : 0.0f;
    if (landscapContainerRectTrans == nullptr) return;
    glm::vec2 holder = vec2LandscapeImgSize;
    if (landscapeMaskRatio < 1.0f / LandscapeAspect) {
        holder.y = holder.x / LandscapeAspect;  // wider than 2:1: the full width, cut at top and bottom
    } else {
        holder.x = holder.y * LandscapeAspect;  // cut at the sides
    }
    landscapContainerRectTrans->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Horizontal, holder.x);
    landscapContainerRectTrans->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::Vertical, holder.y);
}

void KZUIResultLureCrossPromoContainer::Show() {
    GetNode()->SetActive(true);
    // Hide cancels the pulse wherever it is, which can leave the button stretched, so each showing
    // starts from the normal scale.
    if (downloadBtnObj != nullptr) downloadBtnObj->SetLocalScale(glm::vec3(1.0f));
    KZCrossPromoManager* manager = KZCrossPromoManager::Instance();
    if (manager == nullptr) {
        rt::Log::Error("KZUIResultLureCrossPromoContainer.Show: the game has no cross promotion manager");
        Hide();
        return;
    }
    // Kept in the member because OnClickDownload needs the same type later, for the report and for
    // the download page.
    crossPromoType = KZCrossPromoManager::GetNextCrossPromoType();
    rt::TexturePtr left = manager->GetLandscapeTextureLeft(crossPromoType);
    rt::TexturePtr right = manager->GetLandscapeTextureRight(crossPromoType);
    rt::TexturePtr icon = manager->GetAppIconTexture(crossPromoType);
    // All or nothing: with one texture missing the promotion closes before any image or text is
    // changed.
    if (left == nullptr || right == nullptr || icon == nullptr) {
        Hide();
        return;
    }
    if (landscape_L_RawImg != nullptr) landscape_L_RawImg->texture = std::move(left);
    if (landscape_R_RawImg != nullptr) landscape_R_RawImg->texture = std::move(right);
    if (appIconRawImg != nullptr) appIconRawImg->texture = std::move(icon);
    // The window's shape is read again here (and while it shows): the player may resize the game.
    FitLandscape();
    // The type's name is part of the key, so each promoted game needs a "CrossPromo/<type> Title"
    // and a "CrossPromo/<type> Desc" term.
    const std::string term = std::string("CrossPromo/") + ToString(crossPromoType);
    if (appTitleLocalize != nullptr) appTitleLocalize->SetTerm(term + " Title");
    if (appDescLocalize != nullptr) appDescLocalize->SetTerm(term + " Desc");
    // A second Show without a Hide between them would otherwise leave the old routines running
    // beside the new ones.
    StopRoutine("EnuCheckAd");
    StopRoutine("EnuFocusBtn");
    StartRoutine("EnuFocusBtn", KZUIResultLureBtnPulse::EnuFocusBtn(downloadBtnObj));
    // Last: with an ad already up it hides the promotion before its first frame.
    StartRoutine("EnuCheckAd", EnuCheckAd());
}

bool KZUIResultLureCrossPromoContainer::IsAdOnScreen() {
    // The medium rectangle on screen, or the banner wanted.
    KZADMRecManager* mrec = KZADMRecManager::Instance();
    const KZADBannerManager* banner = KZADBannerManager::Instance();
    // The banner counts as soon as it is wanted, even if it is not visible yet, while the medium
    // rectangle has to be shown.
    return (mrec != nullptr && mrec->IsShown()) || (banner != nullptr && banner->needShowNow);
}

rt::Routine KZUIResultLureCrossPromoContainer::EnuCheckAd() {
    for (;;) {
        if (IsAdOnScreen()) {
            // Hide also stops this very routine by name, so it returns right away and does not
            // wait for another frame.
            Hide();
            co_return;
        }
        // A window resized while the promotion shows gets its picture fitted again.
        if (landscapeMaskRectTrans != nullptr && landscapeMaskRectTrans->Size() != vec2LandscapeImgSize)
            FitLandscape();
        co_await rt::NextFrame();
    }
}

void KZUIResultLureCrossPromoContainer::OnClickDownload() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    // The click is reported before the link opens, under the type that Show stored.
    if (KZAnalyticsManager* analytics = KZAnalyticsManager::Instance())
        analytics->AdCrossPromoClick(ToString(crossPromoType));
    rt::OpenUrl(KZCrossPromoManager::GetDownloadUrl(crossPromoType));
}

void KZUIResultLureCrossPromoContainer::Hide() {
    StopRoutine("EnuCheckAd");
    // The routine has to stop along with its tween: with the tween alone cancelled, the next
    // interval would stretch the button again.
    StopRoutine("EnuFocusBtn");
    if (downloadBtnObj != nullptr) rt::Tween::CancelOwner(downloadBtnObj);
    GetNode()->SetActive(false);
}
