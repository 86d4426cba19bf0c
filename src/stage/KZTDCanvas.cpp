/*
 * Runs the play HUD as a whole: it sets up the parts, places them for the screen's shape, fades
 * the group and passes changes of game state on to them. Create must come first, since it finds
 * the group that Update fades and the stamina bar that the state methods use. Update compares what
 * IsHudWanted says with isHudShown and starts a fade when they differ. The Start methods forward
 * to the parts, and for a stage run look up its rules to choose the touch hints and stage
 * progress. Parts absent from the scene are skipped by null checks.
 */
#include "stage/KZTDCanvas.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <utility>

#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "stage/KZStageConditionData.h"
#include "stage/KZStageManager.h"
#include "stage/KZTDCanvasPlayPanel.h"
#include "stage/KZTDCanvasPlayWaveInfo.h"
#include "stage/KZTDCanvasScoreContainer.h"
#include "stage/KZTDCanvasStageContainer.h"
#include "stage/KZTDCanvasStatBarContainer.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"

namespace {
// Without a game manager the run counts as endless, so no stage rules are looked up.
bool CanvasIsInfinity() {
    const KZGameManager* game = KZGameManager::Instance();
    return game == nullptr || game->IsInfinity();
}
}  // namespace

void KZTDCanvas::Create() {
    hudGroup = GetNode()->GetComponent<rt::CanvasGroup>();
    if (hudGroup == nullptr) hudGroup = GetNode()->AddComponent<rt::CanvasGroup>();
    // Hidden until home first shows.
    hudGroup->alpha = 0.0f;
    // Must agree with the alpha of 0 above: Update fades only on a difference, so the first frame
    // that wants the HUD brings it in.
    isHudShown = false;
    if (KZTDCanvasPlayPanel* playPanel = KZTDCanvasPlayPanel::Instance()) {
        playPanel->Create();
    } else {
        rt::Log::Error(GetNode()->Path() +
                       ": the play HUD has no KZTDCanvasPlayPanel; no wave banner is shown "
                       "and no endless wave begins");
    }

    // Found by its exact node name, unlike stageContainer, which is a registered scene field;
    // renaming the node in the scene loses the stamina bar.
    rt::Node* staminaNode = GetNode()->Find("Stamina Container");
    staminaContainer = staminaNode ? staminaNode->GetComponent<KZTDCanvasStatBarContainer>() : nullptr;
    if (staminaContainer != nullptr) {
        staminaContainer->Create();
    } else {
        rt::Log::Error(
            GetNode()->Path() +
            ": KZTDCanvas expects a child \"Stamina Container\" with a KZTDCanvasStatBarContainer; "
            "stamina is not shown");
    }

    if (KZTDCanvasScoreContainer* score = KZTDCanvasScoreContainer::Instance()) {
        score->Create();
    } else {
        rt::Log::Error(GetNode()->Path() +
                       ": the play HUD has no KZTDCanvasScoreContainer; the score is not shown");
    }
    if (stageContainer != nullptr) {
        stageContainer->Create();
    } else {
        rt::Log::Error(
            GetNode()->Path() +
            ": KZTDCanvas field \"stageContainer\" names no KZTDCanvasStageContainer in the scene; "
            "stage progress is not shown");
    }

    if (tutoLeftRectTrans == nullptr || tutoRightRectTrans == nullptr)
        rt::Log::Error(
            GetNode()->Path() +
            ": KZTDCanvas fields \"tutoLeftRectTrans\" and \"tutoRightRectTrans\" must name the two "
            "touch hints (RectTransforms) in the scene; a missing one is not shown");
    PlaceTuto();
    PlaceTop();
}

// Decides from the game state and the last shown scene panel. Without a game manager the HUD
// shows, and without a UI container the state alone decides; states not listed hide it.
bool KZTDCanvas::IsHudWanted() {
    const KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr) return true;
    const KZUIContainer* ui = KZUIContainer::Instance();
    const KZUIScenePanel* top = ui != nullptr ? ui->GetLastShownScenePanel() : nullptr;
    switch (game->currGameState) {
        case KZGameState::HomeBegin:
        case KZGameState::Home:
            // A null `top` is tested apart, so that a missing homePanel does not match "no panel
            // shown".
            return ui == nullptr || (top != nullptr && top == ui->homePanel);
        case KZGameState::HomeEnd:
        case KZGameState::PlayBegin:
        case KZGameState::Play:
        case KZGameState::PlayDeadBegin:
            // Over play only the tutorial card leaves it showing (the settings screen covers it).
            return ui == nullptr || top == nullptr || top == ui->playPanel || top == ui->tutoContainer ||
                   top == ui->homePanel;
        default:
            return false;
    }
}

// Acts only when the wanted state flips, so a running fade is not restarted every frame.
void KZTDCanvas::Update() {
    const bool wanted = IsHudWanted();
    if (wanted == isHudShown || hudGroup == nullptr) return;
    isHudShown = wanted;
    // A fade still under way would go on writing the same alpha as the new one. The new fade
    // starts from the current alpha, so turning back at 0.4 goes on from 0.4 without a jump.
    rt::Tween::CancelOwner(this);
    rt::Tween::Value(this, hudGroup->alpha, wanted ? 1.0f : 0.0f, HudFadeSeconds)
        .SetUnscaled()
        .OnUpdate([this](float alpha) { hudGroup->alpha = alpha; });
}

// Gives the left hint's place in x and the right one's in y. The aspect grows as the screen gets
// taller; outside the two limits the places are held.
glm::vec2 KZTDCanvas::GetTutoPosX(float aspect) {
    if (aspect >= TutoTallAspect) return {TutoLeftTallPosX, TutoRightTallPosX};
    if (aspect <= TutoWideAspect) return {TutoLeftWidePosX, TutoRightWidePosX};
    // 0 at the wide limit and 1 at the tall one: an aspect halfway between gives 0.5, the mean of
    // the two places. The returns above keep it in that range.
    const float t = (aspect - TutoWideAspect) / (TutoTallAspect - TutoWideAspect);
    return {glm::mix(TutoLeftWidePosX, TutoLeftTallPosX, t),
            glm::mix(TutoRightWidePosX, TutoRightTallPosX, t)};
}

void KZTDCanvas::PlaceTuto() {
    glm::vec2 posX = GetTutoPosX(rt::Screen::Current().Aspect());
    // Past the tallest shape the places are made for, the canvas keeps narrowing: the pads keep
    // their places in proportion to its width, and the phone's proportions (the HUD's scale).
    const float tallCanvasWidth = KZConst::CanvasHeight / TutoTallAspect;
    // The cap at 1 leaves wider canvases alone; a canvas at 90% of the tall width pulls both
    // places in to 90%. The width test skips this while the canvas has no width, which would put
    // both hints at 0.
    if (KZConst::CanvasWidth() > 0.0f) posX *= std::min(1.0f, KZConst::CanvasWidth() / tallCanvasWidth);
    const float scale = KZConst::NarrowCanvasScale();
    for (auto [rect, x] : {std::pair{tutoLeftRectTrans, posX.x}, std::pair{tutoRightRectTrans, posX.y}}) {
        if (rect == nullptr) continue;
        // Only x is set, so the height given in the scene stays. The value is absolute, not built
        // on the former one.
        rect->anchoredPosition.x = x;
        rect->GetNode()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

// Scales and shifts the direct children pinned to the top edge. It works from their present
// places, so it may run only once on a given layout; a second run would scale and shift them
// again.
void KZTDCanvas::PlaceTop() {
    const rt::Screen& screen = rt::Screen::Current();
    const float scale = KZConst::NarrowCanvasScale();
    const float down =
        KZUINaviContainer::VerticalOffsetFor(screen.width, screen.height, KZConst::CanvasWidth());
    rt::Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        rt::Node* child = node->Child(i);
        auto* rect = child->GetComponent<rt::RectTransform>();
        // Both anchors must be at the top: a child stretched over the height or pinned lower keeps
        // its place and scale.
        if (rect == nullptr || rect->anchorMin.y != 1.0f || rect->anchorMax.y != 1.0f) continue;
        // About its own pivot, and its place measured from the top edge in the same proportion.
        rect->anchoredPosition = rect->anchoredPosition * scale + glm::vec2(0.0f, down);
        child->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

void KZTDCanvas::ShowTuto(bool showLeft, bool showRight) {
    if (tutoLeftRectTrans != nullptr) tutoLeftRectTrans->GetNode()->SetActive(showLeft);
    if (tutoRightRectTrans != nullptr) tutoRightRectTrans->GetNode()->SetActive(showRight);
}

// Null for an endless run, so callers use it both as the test for a stage run and as its rules.
// The pointer leads into the stage manager's cache; callers here use it at once and do not keep
// it.
const KZStageConditionData* KZTDCanvas::GetCurrStageCondition() const {
    if (CanvasIsInfinity()) return nullptr;
    // Without readable rules (a broken stage file, logged by the stage manager) a stage run
    // keeps both hints and shows no stage progress.
    const KZGameManager* game = KZGameManager::Instance();
    KZStageManager* stages = KZStageManager::Instance();
    if (game == nullptr || stages == nullptr) return nullptr;
    return stages->GetStageConditionData(game->currStageLevel, game->currStageNum);
}

void KZTDCanvas::StartHomeBeginState() {
    if (staminaContainer != nullptr) staminaContainer->StartHomeBeginState();
    if (KZTDCanvasScoreContainer* score = KZTDCanvasScoreContainer::Instance()) score->StartHomeBeginState();
    if (stageContainer != nullptr) stageContainer->GetNode()->SetActive(false);
}

// The left hint goes with braking and the right one with running. An endless run has no rules and
// leaves the hints as they are.
void KZTDCanvas::StartHomeEndState() {
    if (KZTDCanvasScoreContainer* score = KZTDCanvasScoreContainer::Instance()) score->StartHomeEndState();
    if (const KZStageConditionData* condition = GetCurrStageCondition())
        ShowTuto(condition->canBrake, condition->canAccel);
}

void KZTDCanvas::StartPlayBeginState() {
    if (KZTDCanvasPlayPanel* playPanel = KZTDCanvasPlayPanel::Instance()) playPanel->StartPlayBeginState();
    if (staminaContainer != nullptr) staminaContainer->StartPlayBeginState();
    if (KZTDCanvasScoreContainer* score = KZTDCanvasScoreContainer::Instance()) score->StartPlayBeginState();
    if (const KZStageConditionData* condition = GetCurrStageCondition())
        if (stageContainer != nullptr) stageContainer->StartPlayBeginState(*condition);
}

void KZTDCanvas::StartPlayEndState() {
    if (KZTDCanvasPlayPanel* playPanel = KZTDCanvasPlayPanel::Instance()) playPanel->StartPlayEndState();
}

// On the way home both hints come back, since StartHomeEndState would not restore them for an
// endless run after a stage that had hidden one. Otherwise they are set again from the current
// stage's rules, which may be another stage's by now.
void KZTDCanvas::StartResultEndState() {
    const KZGameManager* game = KZGameManager::Instance();
    if (game != nullptr && game->nextGameState == KZGameState::HomeBegin) {
        ShowTuto(true, true);
        return;
    }
    if (const KZStageConditionData* condition = GetCurrStageCondition())
        ShowTuto(condition->canBrake, condition->canAccel);
}

// Shows the wave banner through the play panel; without the panel or its waveInfo nothing happens.
void KZTDCanvas::StartPlayWaveEndMode() {
    KZTDCanvasPlayPanel* playPanel = KZTDCanvasPlayPanel::Instance();
    if (playPanel != nullptr && playPanel->waveInfo != nullptr) playPanel->waveInfo->Show();
}
