#include "services/KZGameServiceScreens.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/services/EmbeddedGameService.h"
#include "services/KZGameServiceManager.h"
#include "services/KZUIAchievementPanel.h"
#include "services/KZUILeaderboardPanel.h"

std::unique_ptr<rt::EmbeddedGameService> MakeEmbeddedGameService(const std::string& sharedDirectory,
                                                                 const std::string& dataDirectory,
                                                                 const rt::LocalClock& clock) {
    std::vector<std::string> achievements(std::begin(KZGameServiceManager::AllAchievementIDs),
                                          std::end(KZGameServiceManager::AllAchievementIDs));
    auto service = std::make_unique<rt::EmbeddedGameService>(sharedDirectory, dataDirectory, clock,
                                                             std::move(achievements));
    service->openLeaderboardScreen = [](const std::string& id, rt::LeaderboardTimeScope scope,
                                        rt::GameServicePlatform::ClosedCallback closed) {
        if (KZUILeaderboardPanel* panel = KZUILeaderboardPanel::Instance()) {
            panel->Open(id, scope, std::move(closed));
            return;
        }
        rt::Log::Warning("the game has no leaderboard screen");
        if (closed) closed();
    };
    service->openAchievementScreen = [](rt::GameServicePlatform::ClosedCallback closed) {
        if (KZUIAchievementPanel* panel = KZUIAchievementPanel::Instance()) {
            panel->Open(std::move(closed));
            return;
        }
        rt::Log::Warning("the game has no achievement screen");
        if (closed) closed();
    };
    return service;
}
