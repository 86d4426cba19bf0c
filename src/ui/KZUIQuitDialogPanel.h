#pragma once
// Asks before the game closes. On a phone the back key closes the game from the home screen at
// once; on a desktop Escape is how players back out of every screen, so one press too many
// would throw them out. The back key on the home screen therefore opens this small dialog over
// it: Quit (or Escape again, or Enter) closes the game, Cancel (or the bar's back button) goes
// back home. The window's close button and the desktop's quit still close the game at once.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

class KZUIQuitDialogPanel : public KZUIScenePanel, public rt::Singleton<KZUIQuitDialogPanel> {
public:
    void Create() override;
    void Show() override;
    // The back key on the home screen: the home screen stays on the stack under the dialog.
    void Open();
    // The Quit button.
    void OnClickQuit();
    // The Cancel button: back to the screen below.
    void OnClickCancel();
    // Enter while the dialog is up quits (Escape is the game manager's back key).
    void Update() override;
};
