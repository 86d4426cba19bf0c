#pragma once
// The like button: opens the studio's page on the social network, in the network's app when
// one takes the deep link, else on the web. The app opening sends the game to the background (an
// application pause); if none has come 0.3 s after the tap, no app took the link and the web
// page opens. A second tap restarts the wait.
//
// On a desktop there is no app to deep-link into: the embedded social service declines the deep
// link, so the web page opens 0.3 s after each tap. The wait is in real time: the button sits
// on the settings screen, which stops game time while it is open.
#include "platform/loop/Application.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

class KZUIFbLikeBtn : public rt::Behaviour, private rt::ApplicationListener {
public:
    static constexpr float AppOpenWaitSeconds = 0.3f;

    // The application went to the background after the deep link was opened: the app opened.
    bool launchedApp = false;

    ~KZUIFbLikeBtn() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

private:
    void OnApplicationPause(bool paused) override;
    rt::Routine EnuAppOpen();
    bool listening = false;
};
