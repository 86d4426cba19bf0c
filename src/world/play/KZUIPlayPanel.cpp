/*
 * Ties the play screen's parts to the panel's own life: the halves are set up with it, and the
 * touch count shared by them returns to zero when play ends.
 */
#include "world/play/KZUIPlayPanel.h"

#include "ui/navi/KZUINaviContainer.h"
#include "world/play/KZUIPlayPauseContainer.h"
#include "world/play/KZUIPlayScreenLeftBtn.h"
#include "world/play/KZUIPlayScreenRightBtn.h"
#include "world/play/KZUIPlayTouchInput.h"

void KZUIPlayPanel::Create() {
    KZUIScenePanel::Create();
    // Each half takes its image and colour in Create, which its flash draws with later.
    if (KZUIPlayScreenLeftBtn* left = KZUIPlayScreenLeftBtn::Instance()) left->Create();
    if (KZUIPlayScreenRightBtn* right = KZUIPlayScreenRightBtn::Instance()) right->Create();
    if (KZUIPlayPauseContainer* pause = KZUIPlayPauseContainer::Instance()) pause->Hide();
}

void KZUIPlayPanel::Show() {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowSettingsBtn();
}

void KZUIPlayPanel::StartPlayEndState() {
    Hide(true);
    KZUIPlayTouchInput::PlayTouchCount = 0;
}
