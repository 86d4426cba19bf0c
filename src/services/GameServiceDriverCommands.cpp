/*
 * Registers the getters through which the driver reads ranks, scores, achievements and the
 * player's name as JSON. The lambdas capture nothing and look up their singleton when they are
 * called, so they can be registered before any screen exists and report what is there at that
 * moment. Something missing is answered with null, an empty list or a zero rather than an error.
 */
#include "services/GameServiceDriverCommands.h"

#include <climits>

#include "platform/driver/Driver.h"
#include "platform/services/GameServicePlatform.h"
#include "platform/ui/Text.h"
#include "services/KZGameServiceManager.h"
#include "services/KZUILeaderboardPanel.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/navi/KZUINaviRankContainer.h"
#include "ui/result/KZUIResultLeaderboardContainer.h"
#include "ui/result/KZUIResultLeaderboardItem.h"

namespace {
// A default-constructed JSON value is null, so a missing text can be told from an empty one, which
// gives "".
nlohmann::ordered_json GameServiceDriverText(const rt::Text* text) {
    return text != nullptr ? nlohmann::ordered_json(text->text) : nlohmann::ordered_json();
}
}  // namespace

void AddGameServiceDriverCommands(rt::Driver& driver) {
    driver.AddGetter("rank", [] {
        const KZUINaviContainer* navi = KZUINaviContainer::Instance();
        const KZUINaviRankContainer* rank = navi != nullptr ? navi->GetRankContainer() : nullptr;
        // INT_MIN means that no rank has been shown yet, and is turned into null so that it never
        // passes for a rank.
        if (rank == nullptr || rank->lastRank == INT_MIN) return nlohmann::ordered_json();
        return nlohmann::ordered_json(rank->lastRank);
    });
    driver.AddGetter("leaderboard", [] {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        // Without a result screen the answer is an empty array, not null. Null items are skipped,
        // so there can be fewer rows than the container has slots.
        if (const KZUIResultLeaderboardContainer* container = KZUIResultLeaderboardContainer::Instance())
            for (const KZUIResultLeaderboardItem* item : container->arrLeaderboardItem)
                if (item != nullptr)
                    rows.push_back({{"rank", GameServiceDriverText(item->rankText)},
                                    {"name", GameServiceDriverText(item->nameText)},
                                    {"score", GameServiceDriverText(item->scoreText)}});
        return rows;
    });
    driver.AddGetter("achievements", [] {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        const KZGameServiceManager* manager = KZGameServiceManager::Instance();
        // The loop follows the full list of ids rather than the manager's map, so an achievement
        // the map lacks still gets its row, at 0 percent, as they all do without a manager.
        for (const char* id : KZGameServiceManager::AllAchievementIDs) {
            double percent = 0.0;
            if (manager != nullptr)
                if (auto found = manager->dicAchievement.find(id); found != manager->dicAchievement.end())
                    percent = found->second.percentCompleted;
            rows.push_back({{"id", id}, {"percent", percent}});
        }
        return rows;
    });
    driver.AddGetter("player", [] {
        const rt::GameServicePlatform* service = rt::GameServicePlatform::Current();
        return service != nullptr ? nlohmann::ordered_json(service->LocalPlayerDisplayName())
                                  : nlohmann::ordered_json();
    });
    driver.AddGetter("board", [] {
        nlohmann::ordered_json board = nlohmann::ordered_json::object();
        const KZUILeaderboardPanel* panel = KZUILeaderboardPanel::Instance();
        // A hidden panel gives null, while one that is shown with no scores gives an object whose
        // rows are [].
        if (panel == nullptr || !panel->IsShown()) return nlohmann::ordered_json();
        board["scope"] = panel->CurrentScope() == rt::LeaderboardTimeScope::AllTime ? "AllTime" : "Week";
        board["pinned"] = panel->IsOwnRowPinned();
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        // These rows come from the score records themselves, unlike those of "leaderboard", which
        // hold the texts on screen.
        for (const rt::GameServiceScore& score : panel->ShownRows())
            rows.push_back({{"rank", score.rank}, {"name", score.displayName}, {"score", score.value}});
        board["rows"] = rows;
        return board;
    });
}
