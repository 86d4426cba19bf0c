#pragma once
// What the game's own game services have in common (the embedded one of this machine and the
// online one of road-trot-server): the achievements the game registered, and screens that are
// the game's own panels, handed in as the two hooks below.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameServicePlatform.h"

namespace rt {

class HostedGameService : public GameServicePlatform {
public:
    explicit HostedGameService(std::vector<std::string> registeredAchievements)
        : registeredAchievements_(std::move(registeredAchievements)) {}

    // How the game opens the service's screens.
    std::function<void(const std::string& leaderboardId, LeaderboardTimeScope scope, ClosedCallback closed)>
        openLeaderboardScreen;
    std::function<void(ClosedCallback closed)> openAchievementScreen;

    // An achievement the game registered, to fill in and report; none (with a warning) for an
    // id it did not.
    std::optional<GameServiceAchievement> CreateAchievement(const std::string& id) override;
    // Without a hook, a warning, and `closed` is answered at once.
    void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope,
                         ClosedCallback closed) override;
    void ShowAchievements(ClosedCallback closed) override;

protected:
    // Hands `answer` to the main loop, to run in a later frame.
    virtual void Answer(std::function<void()> answer) = 0;

    const std::vector<std::string> registeredAchievements_;
};

}  // namespace rt
