/*
 * Builds the embedded and the server game service with the same achievement list and ties both to
 * the same two panels. The panels are looked up when a screen is asked for, not when the service
 * is made, so a service can be created before any panel exists. The caller owns the service it
 * gets.
 */
#include "services/KZGameServiceScreens.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/services/EmbeddedGameService.h"
#include "platform/services/HostedGameService.h"
#include "platform/services/online/ServerGameService.h"
#include "services/KZGameServiceManager.h"
#include "services/KZUIAchievementPanel.h"
#include "services/KZUILeaderboardPanel.h"

namespace {

// The service's screens are the game's panels, whichever service it is.
void KZGameServiceScreensOpenPanels(rt::HostedGameService& service) {
    service.openLeaderboardScreen = [](const std::string& id, rt::LeaderboardTimeScope scope,
                                       rt::GameServicePlatform::ClosedCallback closed) {
        if (KZUILeaderboardPanel* panel = KZUILeaderboardPanel::Instance()) {
            panel->Open(id, scope, std::move(closed));
            return;
        }
        rt::Log::Warning("the game has no leaderboard screen");
        // The callback is called even though nothing opened, so that a caller waiting for the
        // close is not left hanging. It may be null, hence the test.
        if (closed) closed();
    };
    service.openAchievementScreen = [](rt::GameServicePlatform::ClosedCallback closed) {
        if (KZUIAchievementPanel* panel = KZUIAchievementPanel::Instance()) {
            panel->Open(std::move(closed));
            return;
        }
        rt::Log::Warning("the game has no achievement screen");
        if (closed) closed();
    };
}

// Copies the manager's list, so an identifier added there reaches both services without a change
// here.
std::vector<std::string> KZGameServiceScreensAchievements() {
    return std::vector<std::string>(std::begin(KZGameServiceManager::AllAchievementIDs),
                                    std::end(KZGameServiceManager::AllAchievementIDs));
}

}  // namespace

std::unique_ptr<rt::EmbeddedGameService> MakeEmbeddedGameService(const std::string& sharedDirectory,
                                                                 const std::string& dataDirectory,
                                                                 const rt::LocalClock& clock) {
    auto service = std::make_unique<rt::EmbeddedGameService>(sharedDirectory, dataDirectory, clock,
                                                             KZGameServiceScreensAchievements());
    // Done before the service is handed out, so the caller gets it with its screens already in
    // place.
    KZGameServiceScreensOpenPanels(*service);
    return service;
}

std::unique_ptr<rt::ServerGameService> MakeServerGameService(rt::OnlineSession& session,
                                                             std::function<int64_t()> runMilliseconds) {
    auto service = std::make_unique<rt::ServerGameService>(session, KZGameServiceScreensAchievements(),
                                                           std::move(runMilliseconds));
    KZGameServiceScreensOpenPanels(*service);
    return service;
}
