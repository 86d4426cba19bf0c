#pragma once
// The play screen: the two touch halves, the pause overlay and the first-run tutorial over them.
// Shown at PlayBegin, hidden (and off the panel stack) at PlayEnd.
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

class KZUIPlayPanel : public KZUIScenePanel, public rt::Singleton<KZUIPlayPanel> {
public:
    // The base Create, both halves' Create, and the pause overlay hidden.
    void Create() override;
    // The base Show, then the navigation bar's settings button.
    void Show() override;

    void StartPlayBeginState() { Show(); }
    void StartPlayEndState();
};
