/*
 * Sets up the play screen's halves and, while the game is in Play, turns two keys into actions:
 * one pauses or resumes, the other steps the one-switch cycle. Each step reaches the halves as
 * held or not held. Ending play hides the screen and clears the cycle and both holds.
 */
#include "world/play/KZUIPlayPanel.h"

#include "flow/KZGameManager.h"
#include "platform/input/Input.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/settings/AccessOptions.h"
#include "world/play/KZUIPlayPauseContainer.h"
#include "world/play/KZUIPlayScreenLeftBtn.h"
#include "world/play/KZUIPlayScreenRightBtn.h"
#include "world/play/KZUIPlayTouchInput.h"

void KZUIPlayPanel::Create() {
    KZUIScenePanel::Create();
    if (KZUIPlayScreenLeftBtn* left = KZUIPlayScreenLeftBtn::Instance()) left->Create();
    if (KZUIPlayScreenRightBtn* right = KZUIPlayScreenRightBtn::Instance()) right->Create();
    if (KZUIPlayPauseContainer* pause = KZUIPlayPauseContainer::Instance()) pause->Hide();
}

void KZUIPlayPanel::Show() {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowSettingsBtn();
}

void KZUIPlayPanel::Update() {
    KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr || game->currGameState != KZGameState::Play) return;
    const AccessOptions& options = AccessOptions::Current();
    const rt::Input& input = rt::Input::Current();
    const rt::Key pauseKey = options.KeyFor(AccessAction::Pause);
    const KZUIPlayPauseContainer* pause = KZUIPlayPauseContainer::Instance();
    // The tutorial pauses without this overlay, so the key leaves that pause alone. Returning in
    // either case keeps a key bound to both actions from also stepping the cycle.
    if (pauseKey != rt::Key::Escape && input.KeyPressed(pauseKey)) {
        if (!game->IsPlayPaused()) {
            game->PausePlayState(true);
        } else if (pause != nullptr && pause->IsShown()) {
            game->ResumePlayState();
        }
        return;
    }
    if (game->IsPlayPaused() || !options.OneSwitch()) return;
    if (!input.KeyPressed(options.KeyFor(AccessAction::OneSwitch))) return;
    oneSwitch.Press();
    const OneSwitchHold hold = oneSwitch.Hold();
    // SetHeld leaves the other half as it is, so both are set: a second press gives step 2, None,
    // and lets both go.
    if (KZUIPlayScreenRightBtn* right = KZUIPlayScreenRightBtn::Instance())
        right->SetHeld(hold == OneSwitchHold::Run);
    if (KZUIPlayScreenLeftBtn* left = KZUIPlayScreenLeftBtn::Instance())
        left->SetHeld(hold == OneSwitchHold::Brake);
}

void KZUIPlayPanel::StartPlayEndState() {
    Hide(true);
    KZUIPlayTouchInput::PlayTouchCount = 0;
    // Left at step 1, the cycle would answer the next run's first press with walk instead of run.
    oneSwitch.Reset();
    if (KZUIPlayScreenRightBtn* right = KZUIPlayScreenRightBtn::Instance()) right->SetHeld(false);
    if (KZUIPlayScreenLeftBtn* left = KZUIPlayScreenLeftBtn::Instance()) left->SetHeld(false);
}
