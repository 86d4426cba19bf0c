#include "ui/home/KZUIHomeMenuLeaderboardBtn.h"

void KZUIHomeMenuLeaderboardBtn::OnClick() {
    // Shows the leaderboard once the game service's screens are part of the game.
}
