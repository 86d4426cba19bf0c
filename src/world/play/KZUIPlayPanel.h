#pragma once
// The play screen: the two touch halves, the pause overlay and the first-run tutorial over them.
// Shown at PlayBegin, hidden (and off the panel stack) at PlayEnd. During play it also reads the
// player's own pause key and, in one-switch play, the one switch.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"
#include "world/play/OneSwitchCycle.h"

class KZUIPlayPanel : public KZUIScenePanel, public rt::Singleton<KZUIPlayPanel> {
public:
    // The base Create, both halves' Create, and the pause overlay hidden.
    void Create() override;
    // The base Show, then the navigation bar's settings button.
    void Show() override;

    // The pause key (when the player moved it off Escape, which pauses anyway as the back key)
    // and the one switch.
    void Update() override;

    void StartPlayBeginState() { Show(); }
    // The base Hide; the halves let go (a latched hold or the one switch's ends with the run).
    void StartPlayEndState();

    OneSwitchCycle oneSwitch;
};
