/*
 * Shows the rules of the stage waiting in the game manager's nextStageLevel and nextStageNum, and
 * starts a run of it. Show reads the stage's condition data and writes the title, traffic
 * direction, cycle count and the two rules, with a pulsing icon beside a forbidden one.
 * OnClickPlay copies the next stage into the current one and moves the game on from the result or
 * home state. Hide ends the pulses, which have no end of their own.
 */
#include "stage/KZUIStagePreviewPanel.h"

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "stage/KZStageManager.h"
#include "ui/KZUIContainer.h"
#include "ui/ReportMissing.h"
#include "ui/navi/KZUINaviContainer.h"

namespace {
// What the preview says in words: the traffic, and each rule as allowed or not.
constexpr const char* OneWayTerm = "Stage/One Way";
constexpr const char* TwoWayTerm = "Stage/Two Way";
constexpr const char* RunAllowedTerm = "Stage/Run Allowed";
constexpr const char* RunForbiddenTerm = "Stage/Run Forbidden";
constexpr const char* BrakeAllowedTerm = "Stage/Brake Allowed";
constexpr const char* BrakeForbiddenTerm = "Stage/Brake Forbidden";

// The text's term, following language changes (and shrinking to fit when longer).
void KZUIStagePreviewPanelSay(rt::Text* text, const char* term) {
    if (text == nullptr) return;
    // The component is added on first use, so a text without one in the scene still gets its term;
    // later calls find the same component again.
    rt::LocalizedText* localized = text->GetNode()->GetComponent<rt::LocalizedText>();
    if (localized == nullptr) localized = text->GetNode()->AddComponent<rt::LocalizedText>();
    if (localized->term != term) localized->SetTerm(term);
}
}  // namespace

void KZUIStagePreviewPanel::Create() {
    KZUIScenePanel::Create();
    rt::Node* node = GetNode();
    const auto missing = [node](std::string_view field) {
        ReportMissing(node, "KZUIStagePreviewPanel", field, "the preview shows without it");
    };
    if (rt::Node* bg = node->Find("Bg")) bgImg = bg->GetComponent<rt::UiImage>();
    if (bgImg == nullptr) {
        rt::Log::Error(node->Path() + ": the stage preview has no child \"Bg\" with an Image");
    } else if (KZUIContainer* container = KZUIContainer::Instance()) {
        bgImg->color = container->GetPanelBgColor();
    }
    // Only reported, not fatal: each of these fields is tested for null again where it is used, so
    // the scene may lack any of them.
    const std::pair<const void*, const char*> fields[] = {{titleText, "titleText"},
                                                          {arrowDirImg, "arrowDirImg"},
                                                          {arrowDirText, "arrowDirText"},
                                                          {roadTrotCountText, "roadTrotCountText"},
                                                          {accelTitleText, "accelTitleText"},
                                                          {accelOXText, "accelOXText"},
                                                          {accelNotiIconObj, "accelNotiIconObj"},
                                                          {brakeTitleText, "brakeTitleText"},
                                                          {brakeOXText, "brakeOXText"},
                                                          {brakeNotiIconObj, "brakeNotiIconObj"}};
    for (const auto& [field, name] : fields)
        if (field == nullptr) missing(name);
    // An active icon means a pulsing one to StopNotiIcon, so both must start out inactive.
    if (accelNotiIconObj != nullptr) accelNotiIconObj->SetActive(false);
    if (brakeNotiIconObj != nullptr) brakeNotiIconObj->SetActive(false);
    // Until a stage is shown: the rules of a stage with none forbidden.
    KZUIStagePreviewPanelSay(arrowDirText, OneWayTerm);
    KZUIStagePreviewPanelSay(accelTitleText, RunAllowedTerm);
    KZUIStagePreviewPanelSay(brakeTitleText, BrakeAllowedTerm);
    // Room for the title Show builds, such as "Lv 1-7"; clearing and refilling the same string
    // avoids growing it at each showing.
    sb.reserve(32);
}

void KZUIStagePreviewPanel::Show() {
    KZUIScenePanel::Show();
    KZGameManager* game = KZGameManager::Instance();
    // The next stage, not the current one: the current stage changes only when play is tapped.
    // Without a game manager the title reads "Lv 0-0".
    const int level = game != nullptr ? game->nextStageLevel : 0;
    const int stage = game != nullptr ? game->nextStageNum : 0;
    if (titleText != nullptr) {
        sb.clear();
        sb += "Lv ";
        sb += std::to_string(level);
        sb += '-';
        sb += std::to_string(stage);
        titleText->text = sb;
    }

    KZStageManager* stages = KZStageManager::Instance();
    const KZStageConditionData* condition =
        stages != nullptr ? stages->GetStageConditionData(level, stage) : nullptr;
    // A stage that cannot be read never gets here (its button is locked); should one, the
    // preview shows the default rules and the run has none.
    const KZStageConditionData rules = condition != nullptr ? *condition : KZStageConditionData{};
    if (arrowDirImg != nullptr)
        arrowDirImg->sprite = rules.isBothDir ? arrowBothDirectionSprite : arrowOneDirectionSprite;
    KZUIStagePreviewPanelSay(arrowDirText, rules.isBothDir ? TwoWayTerm : OneWayTerm);
    if (roadTrotCountText != nullptr) roadTrotCountText->text = std::to_string(rules.cycle);
    ShowRule(rules.canAccel, accelTitleText, RunAllowedTerm, RunForbiddenTerm, accelOXText, accelNotiIconObj);
    ShowRule(rules.canBrake, brakeTitleText, BrakeAllowedTerm, BrakeForbiddenTerm, brakeOXText,
             brakeNotiIconObj);
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
}

// Sets one rule's wording, its "O" or "X" and its icon. Any earlier pulse is ended first, so the
// method can run again for another stage without a Hide in between.
void KZUIStagePreviewPanel::ShowRule(bool allowed, rt::Text* ruleText, const char* allowedTerm,
                                     const char* forbiddenTerm, rt::Text* oxText, rt::Node* notiIcon) {
    KZUIStagePreviewPanelSay(ruleText, allowed ? allowedTerm : forbiddenTerm);
    if (notiIcon != nullptr) {
        // The pulse is cancelled before the scale is reset; the other way round it could still
        // write over the scale. The reset also gives the next pulse a full-size start, since a
        // cancelled one may stop anywhere in its swing.
        StopNotiIcon(notiIcon);
        notiIcon->SetLocalScale(glm::vec3(1.0f));
    }
    if (oxText != nullptr) oxText->SetText(allowed ? "O" : "X");
    if (allowed || notiIcon == nullptr) return;
    notiIcon->SetActive(true);
    // On the unscaled clock, so it keeps pulsing when game time is slowed or stopped. It loops
    // endlessly and ends through StopNotiIcon.
    rt::Tween::Scale(notiIcon, vec3NotiIconScale, NotiIconPulseDuration)
        .SetEase(rt::Ease::InOutQuad)
        .SetUnscaled()
        .SetLoopPingPong(rt::kTweenEndless);
}

// Cancels by owner, which takes every tween owned by the icon's node, so another animation put on
// that node would end here too.
void KZUIStagePreviewPanel::StopNotiIcon(rt::Node* notiIcon) {
    if (notiIcon == nullptr || !notiIcon->ActiveSelf()) return;
    rt::Tween::CancelOwner(notiIcon);
    notiIcon->SetActive(false);
}

void KZUIStagePreviewPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    StopNotiIcon(accelNotiIconObj);
    StopNotiIcon(brakeNotiIconObj);
}

void KZUIStagePreviewPanel::OnClickPlay() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    KZGameManager* game = KZGameManager::Instance();
    KZUIContainer* container = KZUIContainer::Instance();
    // Checked before anything is changed, so a failure leaves the preview open and the current
    // stage as it was.
    if (game == nullptr || container == nullptr) {
        rt::Log::Error("KZUIStagePreviewPanel.OnClickPlay: the game or the UI root is missing");
        return;
    }
    // Called twice on purpose: the first call takes off this preview, the second the screen shown
    // before it.
    container->HideLastShownScenePanel(true);
    container->HideLastShownScenePanel(true);
    // Set before the state changes below, because the run reads them: the wave banner, for one,
    // builds its label from the current level and number.
    game->currStageLevel = game->nextStageLevel;
    game->currStageNum = game->nextStageNum;
    // After a result, PlayBegin is named as the next state before the result state is ended; from
    // home, ending the home state is enough. In any other state the screens close and the stage is
    // set, but no state change is started here.
    if (game->currGameState == KZGameState::Result) {
        game->SetNextGameState(KZGameState::PlayBegin);
        game->StartResultEndState();
    } else if (game->currGameState == KZGameState::Home) {
        game->StartHomeEndState();
    }
}
