/*
 * Puts a confirmation over the current top panel and turns its buttons and the Enter key into
 * either quitting the engine or a step of back navigation. Open hides the panel below without
 * taking it off the container's stack, so it is still there to return to.
 */
#include "ui/KZUIQuitDialogPanel.h"

#include "flow/KZGameManager.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"

void KZUIQuitDialogPanel::Create() {
    KZUIScenePanel::Create();
    if (rt::Node* bg = GetNode()->Find("Bg"))
        if (auto* image = bg->GetComponent<rt::UiImage>())
            if (KZUIContainer* container = KZUIContainer::Instance())
                image->color = container->GetPanelBgColor();
}

void KZUIQuitDialogPanel::Show() {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
}

void KZUIQuitDialogPanel::Open() {
    // Once shown, the dialog is itself on the stack, so a repeated Open could hide it. For the
    // same reason the hide below comes before Show.
    if (IsShown()) return;
    if (KZUIContainer* container = KZUIContainer::Instance()) container->HideLastShownScenePanel(false);
    Show();
}

void KZUIQuitDialogPanel::OnClickQuit() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (rt::Engine* engine = rt::Engine::Current()) engine->Quit();
}

void KZUIQuitDialogPanel::OnClickCancel() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZGameManager* game = KZGameManager::Instance()) game->BackNavigation();
}

void KZUIQuitDialogPanel::Update() {
    // IsShown turns false as soon as Hide starts, so Enter does nothing during the fade-out.
    if (IsShown() && rt::Input::Current().KeyReleased(rt::Key::Enter)) OnClickQuit();
}
