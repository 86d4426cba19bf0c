#include "ui/home/KZUIHomeMenuDailyRewardBtn.h"

void KZUIHomeMenuDailyRewardBtn::OnClick() {
    // Opens the daily reward screen once that screen is part of the game.
}
