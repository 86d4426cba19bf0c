#include "services/RunLengthClock.h"

#include "flow/KZGameManager.h"
#include "platform/loop/Engine.h"

void RunLengthClock::OnLateUpdate(rt::Engine& engine) {
    const KZGameManager* manager = KZGameManager::Instance();
    if (manager == nullptr) return;
    switch (manager->currGameState) {
        case KZGameState::Play:
            seconds_ += engine.GetTime().deltaTime;
            break;
        case KZGameState::HomeBegin:
        case KZGameState::Home:
            seconds_ = 0.0;
            break;
        default:
            break;
    }
}
