#pragma once
// Starts the social SDK when the main scene has loaded (on its own first frame, not from the
// start-up routine) and reports the app's activation to it; while the SDK covers the game with
// a screen of its own, game time stands still.
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"

class KZFacebookManager : public rt::Behaviour, public rt::Singleton<KZFacebookManager> {
public:
    void Start() override { Create(); }
    void Create();
    void InitCallback();
    void OnHideGameView(bool isGameShown);
};
