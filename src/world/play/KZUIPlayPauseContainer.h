#pragma once
// The pause overlay over the play screen: says the game is paused and resumes it when tapped.
// KZGameManager::PausePlayState(true) shows it; ResumePlayState hides it.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZUIPlayPauseContainer : public rt::Behaviour, public rt::Singleton<KZUIPlayPauseContainer> {
public:
    void Create() { Hide(); }
    void Show();
    void Hide();
    bool IsShown() const;
    // A tap anywhere on the overlay.
    void OnClick();
};
