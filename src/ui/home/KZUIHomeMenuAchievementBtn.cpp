/*
 * A tap plays the click sound, asks for the achievements and then runs a timed screen block as a
 * routine.
 */
#include "ui/home/KZUIHomeMenuAchievementBtn.h"

#include "services/KZGameServiceManager.h"
#include "services/KZSoundFXManager.h"
#include "ui/KZUIScreenBlockBtn.h"

void KZUIHomeMenuAchievementBtn::OnClick() {
    if (KZSoundFXManager* sfx = KZSoundFXManager::Instance()) sfx->PlaySoundUIClickNormal();
    if (KZGameServiceManager* service = KZGameServiceManager::Instance()) service->ShowAchievements();
    // Ends an earlier block first; otherwise its Hide would lift the new one before its three
    // seconds are up.
    StopRoutine("EnuShowScreenBlock");
    StartRoutine("EnuShowScreenBlock", EnuShowScreenBlock());
}

rt::Routine KZUIHomeMenuAchievementBtn::EnuShowScreenBlock() {
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->Show(ScreenBlockColor);
    co_await rt::Wait(ScreenBlockSeconds);
    if (KZUIScreenBlockBtn* blocker = KZUIScreenBlockBtn::Instance()) blocker->Hide();
}
