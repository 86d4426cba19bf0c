/*
 * Adds up the frame times spent in Play and reports when Play is entered or left.
 */
#include "services/RunLengthClock.h"

#include "flow/KZGameManager.h"
#include "platform/loop/Engine.h"

void RunLengthClock::OnLateUpdate(rt::Engine& engine) {
    const KZGameManager* manager = KZGameManager::Instance();
    if (manager == nullptr) return;
    const bool inPlay = manager->currGameState == KZGameState::Play;
    // Fires on changes only, not on each frame.
    if (inPlay != inPlay_) {
        inPlay_ = inPlay;
        if (playing) playing(inPlay);
    }
    switch (manager->currGameState) {
        case KZGameState::Play:
            seconds_ += engine.GetTime().deltaTime;
            break;
        case KZGameState::HomeBegin:
        case KZGameState::Home:
            seconds_ = 0.0;
            break;
        default:
            // Other states keep the total: 40 s of Play, a break and 20 s more give 60000 ms.
            break;
    }
}
