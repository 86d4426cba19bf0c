/*
 * Shows the one offer that the game manager has chosen, inside a group that fades in as a whole.
 * Create prepares the offers that the scene provides, Show reads the choice at that moment and
 * passes the call on, and Hide closes them all. The container owns just the opacity; each offer
 * looks after its own content and active state.
 */
#include "ui/result/KZUIResultLureContainer.h"

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/result/KZUIResultLeaderboardContainer.h"
#include "ui/result/KZUIResultLureCoinFreeContainer.h"
#include "ui/result/KZUIResultLureCrossPromoContainer.h"
#include "ui/result/KZUIResultLureRateContainer.h"
#include "ui/result/KZUIResultShareBtn.h"

namespace {
// Without a game manager the choice is None, so Show fades in an empty group.
KZResultLureType CurrentLure() {
    const KZGameManager* game = KZGameManager::Instance();
    return game != nullptr ? game->lureType : KZResultLureType::None;
}

void ReportMissingLureField(const rt::Node* node, const char* field) {
    rt::Log::Error(node->Path() + ": KZUIResultLureContainer." + field +
                   " is not set in the scene; that offer never shows");
}
}  // namespace

void KZUIResultLureContainer::Create() {
    rt::Node* node = GetNode();
    canvasGroup = node->GetComponent<rt::CanvasGroup>();
    if (canvasGroup == nullptr)
        rt::Log::Error(node->Path() + ": the result offers need a CanvasGroup on their node to fade in");
    SetAlpha(0.0f);
    // A missing offer costs a log line and nothing more: each later use checks its pointer, and
    // the other offers keep working.
    if (crossPromoContainer == nullptr) ReportMissingLureField(node, "crossPromoContainer");
    if (coinFreeContainer == nullptr) ReportMissingLureField(node, "coinFreeContainer");
    if (rateContainer == nullptr) ReportMissingLureField(node, "rateContainer");
    if (bigShareBtn == nullptr) ReportMissingLureField(node, "bigShareBtn");
    if (crossPromoContainer != nullptr) crossPromoContainer->Create();
    if (bigShareBtn != nullptr) bigShareBtn->Create();
    if (coinFreeContainer != nullptr) coinFreeContainer->Create();
    if (leaderboardContainer == nullptr) ReportMissingLureField(node, "leaderboardContainer");
    if (leaderboardContainer != nullptr) leaderboardContainer->Create();
    if (rateContainer != nullptr) rateContainer->Create();
}

void KZUIResultLureContainer::SetAlpha(float alpha) {
    // Without a group the fade has no effect, and an offer appears at once.
    if (canvasGroup != nullptr) canvasGroup->alpha = alpha;
}

void KZUIResultLureContainer::StartResultBeginState() {
    // Hide leaves the opacity where the fade had got to, so it is cleared here before a new
    // result; otherwise the group could still be opaque until Show runs.
    SetAlpha(0.0f);
}

void KZUIResultLureContainer::Show() {
    rt::Node* node = GetNode();
    // A fade left from an earlier Show would keep writing its own opacity over the new one, so it
    // is cancelled before the reset to 0.
    rt::Tween::CancelOwner(node);
    SetAlpha(0.0f);
    // On real time like the result screen itself, so a paused game still shows its offer.
    rt::Tween::Value(node, 0.0f, 1.0f, ShowDuration).SetUnscaled().OnUpdate([this](float alpha) {
        SetAlpha(alpha);
    });
    // The offer starts in the same call as the fade, so its own entrance runs while the group is
    // still turning opaque.
    switch (CurrentLure()) {
        case KZResultLureType::Share:
            if (bigShareBtn != nullptr) bigShareBtn->Show();
            break;
        case KZResultLureType::CoinFree:
            if (coinFreeContainer != nullptr) coinFreeContainer->Show();
            break;
        case KZResultLureType::Leaderboard:
            if (leaderboardContainer != nullptr) leaderboardContainer->Show();
            break;
        case KZResultLureType::Rate:
            if (rateContainer != nullptr) rateContainer->Show();
            break;
        case KZResultLureType::CrossPromo:
            if (crossPromoContainer != nullptr) crossPromoContainer->Show();
            break;
        default:  // MRec and Banner are ads of their own; None shows nothing
            break;
    }
}

void KZUIResultLureContainer::Hide() {
    // The fade's callback writes through this object and is owned by the node, so cancelling by
    // node is what stops it.
    rt::Tween::CancelOwner(GetNode());
    // Every offer, not only the chosen one: hiding one that is not showing costs nothing, and
    // none can be left on screen whatever happened to the choice meanwhile.
    if (bigShareBtn != nullptr) bigShareBtn->Hide();
    if (coinFreeContainer != nullptr) coinFreeContainer->Hide();
    if (leaderboardContainer != nullptr) leaderboardContainer->Hide();
    if (rateContainer != nullptr) rateContainer->Hide();
    if (crossPromoContainer != nullptr) crossPromoContainer->Hide();
}
