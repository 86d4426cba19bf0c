/*
 * Runs the home screen as a whole: Create checks the scene links and fits the layout, Show
 * staggers the buttons' entrances, Hide stops them, and the play handler passes control to the
 * game manager. The buttons animate themselves; the panel decides when. Button pointers may be
 * null, and each is checked before use.
 */
#include "ui/home/KZUIHomePanel.h"

#include <glm/glm.hpp>
#include <string>

#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/ReportMissing.h"
#include "ui/home/KZUIHomeADAppWallBtn.h"
#include "ui/home/KZUIHomeMenuBtn.h"
#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"
#include "ui/home/KZUIHomeMenuDailyRewardBtn.h"
#include "ui/home/KZUIHomeToPlayBtn.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUIHomePanel::Create() {
    KZUIScenePanel::Create();
    const rt::Node* node = GetNode();
    const auto missing = [node](std::string_view field) {
        ReportMissing(node, "KZUIHomePanel", field, "that button will not pop in");
    };
    if (stageBtn == nullptr) missing("stageBtn");
    if (infinityBtn == nullptr) missing("infinityBtn");
    if (adAppWallBtn == nullptr) missing("adAppWallBtn");
    // The name carries the index, so an empty third slot is reported as arrMenuBtn[2]. The
    // temporary string lives until the call returns, by which time ReportMissing has copied it
    // into its message.
    for (std::size_t i = 0; i < arrMenuBtn.size(); ++i)
        if (arrMenuBtn[i] == nullptr) missing("arrMenuBtn[" + std::to_string(i) + "]");

    // If the node, its image or the container is absent, the background keeps the colour set in
    // the scene.
    if (rt::Node* bg = node->Find("Bg"))
        if (auto* image = bg->GetComponent<rt::UiImage>())
            if (KZUIContainer* container = KZUIContainer::Instance())
                image->color = container->GetPanelBgColor();

    for (KZUIHomeMenuBtn* button : arrMenuBtn)
        if (button != nullptr) button->Create();
    FitMiddleToCanvas();
}

void KZUIHomePanel::FitMiddleToCanvas() {
    // The title and the two play buttons are laid out for a 16:9 phone's canvas. On a narrower
    // one (a taller view) they keep that phone's proportions across, each where it is, so the
    // cube at the start kerb stays clear of the stage button and the title of the sides.
    const float scale = KZConst::NarrowCanvasScale();
    if (stageBtn != nullptr) stageBtn->layoutScale = scale;
    if (infinityBtn != nullptr) infinityBtn->layoutScale = scale;
    if (rt::Node* title = GetNode()->Find("Title")) title->SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void KZUIHomePanel::Show() {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowSettingsBtn();
    // The delay follows the slot index, so a null slot leaves a gap in the rhythm and the later
    // buttons keep their times.
    for (std::size_t i = 0; i < arrMenuBtn.size(); ++i)
        if (arrMenuBtn[i] != nullptr)
            arrMenuBtn[i]->Show(MenuBtnFirstDelay + MenuBtnDelayStep * static_cast<float>(i));
    // The delay is computed from the full slot count, null slots included.
    if (adAppWallBtn != nullptr) adAppWallBtn->Show(AppWallBtnDelay(static_cast<int>(arrMenuBtn.size())));
    if (stageBtn != nullptr) stageBtn->Show(StageBtnDelay);
    if (infinityBtn != nullptr) infinityBtn->Show(InfinityBtnDelay);
}

void KZUIHomePanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    // This button's routine loops until stopped, so without this call it would go on popping on a
    // hidden panel.
    if (adAppWallBtn != nullptr) adAppWallBtn->Hide();
    for (KZUIHomeMenuBtn* button : arrMenuBtn)
        if (button != nullptr) button->Hide();
    if (stageBtn != nullptr) stageBtn->Hide();
    if (infinityBtn != nullptr) infinityBtn->Hide();
}

void KZUIHomePanel::OnClickHomeToPlay() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZGameManager* game = KZGameManager::Instance()) {
        game->StartHomeEndState();
    } else {
        // The click sound has already played by now, so this log entry is the one sign of why the
        // game did not start.
        rt::Log::Error(
            "\n\n ********* KAZEMO Error ********** \n KZUIHomePanel.OnClickHomeToPlay: there is no "
            "KZGameManager to start the game");
    }
}
