#include "ui/home/KZUIHomeMenuDailyChallengeBtn.h"

void KZUIHomeMenuDailyChallengeBtn::OnClick() {
    // Opens the daily challenge screen once that screen is part of the game.
}
