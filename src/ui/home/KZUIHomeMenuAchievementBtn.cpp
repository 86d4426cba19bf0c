#include "ui/home/KZUIHomeMenuAchievementBtn.h"

void KZUIHomeMenuAchievementBtn::OnClick() {
    // Shows the achievements once the game service's screens are part of the game.
}
