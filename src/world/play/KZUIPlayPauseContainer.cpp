/*
 * Switches the pause overlay's node on and off, and passes a tap on it to the game manager to
 * resume play.
 */
#include "world/play/KZUIPlayPauseContainer.h"

#include "flow/KZGameManager.h"
#include "platform/scene/Node.h"
#include "world/play/PlayPrompt.h"

void KZUIPlayPauseContainer::Show() {
    GetNode()->SetActive(true);
    ShowPlayPrompt(GetNode()->Find("Prompt"));
}

void KZUIPlayPauseContainer::Hide() {
    GetNode()->SetActive(false);
}

// Lets the play panel tell this pause from the tutorial's.
bool KZUIPlayPauseContainer::IsShown() const {
    return GetNode()->ActiveSelf();
}

void KZUIPlayPauseContainer::OnClick() {
    // Time runs again and the overlay goes.
    if (KZGameManager* game = KZGameManager::Instance())
        game->ResumePlayState();
    else
        Hide();
}
