#include "ui/settings/KZUISettingsPanel.h"

#include "flow/KZGameManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/settings/KZUIAccessibilityPanel.h"
#include "ui/settings/KZUILanguagePanel.h"
#include "ui/settings/KZUISettingSystemBGMBtn.h"
#include "ui/settings/KZUISettingSystemSoundFXBtn.h"
#include "world/play/KZUIPlayPauseContainer.h"
#include "world/play/KZUITutoContainer.h"

void KZUISettingsPanel::Create() {
    KZUIScenePanel::Create();
    if (bgImg == nullptr)
        if (rt::Node* bg = GetNode()->Find("Bg")) bgImg = bg->GetComponent<rt::UiImage>();
    // The background colour comes from the UI container; without one, the image keeps its own.
    if (bgImg != nullptr)
        if (KZUIContainer* container = KZUIContainer::Instance())
            bgImg->color = container->GetSettingsBgColor();
    if (bgmBtn != nullptr) bgmBtn->Create();
    if (sfxBtn != nullptr) sfxBtn->Create();
    // The game service has no sign-out on this platform: the button stays hidden.
    if (gameServiceSignOutBtnObj != nullptr) gameServiceSignOutBtnObj->SetActive(false);
}

void KZUISettingsPanel::Show() {
    KZUIScenePanel::Show();
    if (KZGameManager* game = KZGameManager::Instance()) {
        // A game the pause card already holds stays the card's to resume; back from the language
        // screen the settings keep the pause they took themselves.
        if (!game->IsPlayPaused()) hasPausedPlay = true;
        game->PausePlayState(false);
    }
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
}

void KZUISettingsPanel::Hide(bool removeShownScenePanelStack) {
    // Does not resume the game: that is left to OnFinishHide, so play does not go on beneath a
    // screen that is still fading out.
    KZUIScenePanel::Hide(removeShownScenePanelStack);
}

void KZUISettingsPanel::OnFinishHide() {
    const KZUILanguagePanel* language = KZUILanguagePanel::Instance();
    if (language != nullptr && language->IsShown()) return;
    const KZUIAccessibilityPanel* accessibility = KZUIAccessibilityPanel::Instance();
    if (accessibility != nullptr && accessibility->IsShown()) return;
    if (!hasPausedPlay) return;
    hasPausedPlay = false;
    // The screen back under the settings may hold the game itself by now: the tutorial card
    // pauses again when it shows, and a window sent to the background put up the pause card.
    const KZUIPlayPauseContainer* pause = KZUIPlayPauseContainer::Instance();
    const KZUITutoContainer* tutorial = KZUITutoContainer::Instance();
    if ((pause != nullptr && pause->IsShown()) || (tutorial != nullptr && tutorial->IsShown())) return;
    if (KZGameManager* game = KZGameManager::Instance()) game->ResumePlayState();
}
