/*
 * Checks achievement ids against the registered list and passes requests for a screen to the
 * game's hooks. A hook takes over the closed callback; without one, the callback goes through
 * Answer, so a caller waiting for the screen to close still gets its reply.
 */
#include "platform/services/HostedGameService.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace rt {

std::optional<GameServiceAchievement> HostedGameService::CreateAchievement(const std::string& id) {
    if (std::find(registeredAchievements_.begin(), registeredAchievements_.end(), id) ==
        registeredAchievements_.end()) {
        Log::Warning("the game service knows no achievement \"" + id + "\"");
        return std::nullopt;
    }
    // Starts at 0 percent and not completed, whatever progress the player already has.
    GameServiceAchievement achievement;
    achievement.id = id;
    return achievement;
}

void HostedGameService::ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope,
                                        ClosedCallback closed) {
    if (openLeaderboardScreen) {
        openLeaderboardScreen(leaderboardId, scope, std::move(closed));
        return;
    }
    Log::Warning("the game service has no leaderboard screen to show");
    // The lambda owns the callback because it runs after this call has returned. An empty callback
    // is allowed.
    Answer([closed = std::move(closed)] {
        if (closed) closed();
    });
}

void HostedGameService::ShowAchievements(ClosedCallback closed) {
    if (openAchievementScreen) {
        openAchievementScreen(std::move(closed));
        return;
    }
    Log::Warning("the game service has no achievement screen to show");
    Answer([closed = std::move(closed)] {
        if (closed) closed();
    });
}

}  // namespace rt
