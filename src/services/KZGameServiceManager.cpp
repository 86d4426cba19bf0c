/*
 * Drives the game service through callbacks: a successful sign-in sets up the leaderboard query,
 * then loads the scores and the achievements. The score load has two steps on the same
 * leaderboardScore object, all-time for the player's own entry and then weekly for the top list,
 * and isLoadingLeaderboardData keeps a sign-in or a posted score from starting a second chain.
 * Results go to KZDataManager and to the rank bar and result list, if these exist. Achievement
 * reports pass through dicAchievement, which remembers what is already completed.
 */
#include "services/KZGameServiceManager.h"

#include <algorithm>
#include <memory>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/navi/KZUINaviRankContainer.h"
#include "ui/result/KZUIResultLeaderboardContainer.h"

namespace {

KZLeaderboardUserData KZGameServiceManagerUserData(const rt::GameServiceScore& score) {
    KZLeaderboardUserData data;
    data.userId = score.playerId;
    data.name = score.displayName;
    // The cap is applied in 64 bits before the cast, so a rank of 1500000 is kept as 999999 and a
    // huge one cannot wrap round.
    data.rank = static_cast<int>(std::min<int64_t>(score.rank, KZGameServiceManager::MaxRank));
    data.score = score.value;
    return data;
}

void KZGameServiceManagerSetNaviRank(int rank) {
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance())
        if (KZUINaviRankContainer* rankContainer = navi->GetRankContainer()) rankContainer->SetRank(rank);
}

}  // namespace

void KZGameServiceManager::Create() {
    SignIn();
}

// True also means that Service() is not null, which is why callers use it without a test of their
// own after this check. It can be true before the player has signed in.
bool KZGameServiceManager::IsAvailable() const {
    const rt::GameServicePlatform* service = Service();
    if (service == nullptr) return false;
    return service->IsAvailable() || service->IsSignedIn();
}

bool KZGameServiceManager::IsAuthenticated() const {
    const rt::GameServicePlatform* service = Service();
    return service != nullptr && service->IsSignedIn();
}

void KZGameServiceManager::SignIn() {
    rt::GameServicePlatform* service = Service();
    if (service == nullptr) return;
    // The lambda holds its own copy of the shared pointer, so the flag can still be read after the
    // manager is destroyed. The destructor sets it to false, and it must be tested before any
    // member is touched.
    service->Authenticate([this, alive = alive_](bool success, const std::string& error) {
        if (!*alive) return;
        if (!success) {
            // The game plays on without the service; the buttons ask again when pressed.
            rt::Log::Info("KZGameServiceManager.SignIn: " + error);
            return;
        }
        // This must be set before LoadUserBestScore, which returns at once without it.
        leaderboardScore =
            rt::GameServiceLeaderboard{leaderboardIDScore, 1, rt::LeaderboardTimeScope::AllTime};
        if (!isLoadingLeaderboardData) LoadUserBestScore();
        LoadAchievements();
    });
}

void KZGameServiceManager::SignOut() {
    rt::GameServicePlatform* service = Service();
    if (service == nullptr) return;
    service->SignOut([this, alive = alive_](bool success, const std::string& error) {
        if (!*alive) return;
        // The saved entries are cleared only once the service confirms; a failed sign-out leaves
        // them as they were.
        if (success)
            ClearSavedData();
        else
            rt::Log::Warning("KZGameServiceManager.SignOut: " + error);
    });
}

void KZGameServiceManager::ClearSavedData() {
    if (KZDataManager* data = KZDataManager::Instance()) {
        // The next score answer is compared with this entry. Left in place, a higher score of the
        // former player would keep the next player's own entry from being stored.
        data->leaderboardLocalUserDataAllTime = KZDataManager::emptyLeaderboardUserData;
        data->SaveLeaderboardLocalUserDataAllTime();
        data->ClearAllLeaderboardUserData();
    }
    KZGameServiceManagerSetNaviRank(-1);
}

void KZGameServiceManager::LoadUserBestScore() {
    rt::GameServicePlatform* service = Service();
    if (service == nullptr || !leaderboardScore) return;
    // Both fields are set again on every load, because the weekly step leaves them at four results
    // and the week. One result is enough here: the player's entry comes separately, in
    // localPlayerScore.
    leaderboardScore->maxResults = 1;
    leaderboardScore->timeScope = rt::LeaderboardTimeScope::AllTime;
    // Raised before the call, so that an answer arriving at once can lower it again.
    isLoadingLeaderboardData = true;
    service->LoadScores(*leaderboardScore, [this, alive = alive_](const rt::GameServiceScoresAnswer& answer) {
        if (*alive) OnLoadGlobalTopScoresFinished(answer);
    });
}

void KZGameServiceManager::OnLoadGlobalTopScoresFinished(const rt::GameServiceScoresAnswer& answer) {
    // Lowered before the checks, so that an early return does not block later loads.
    isLoadingLeaderboardData = false;
    if (!answer.scores || !answer.localPlayerScore || answer.scores->empty()) {
        // A successful answer with nothing in it (a new player's board) says what was missing.
        const std::string why = !answer.error.empty() ? answer.error
                                : !answer.scores      ? std::string("no scores came back")
                                : answer.scores->empty()
                                    ? std::string("the leaderboard has no scores yet")
                                    : std::string("the player has no score on the leaderboard yet");
        rt::Log::Warning("Error. OnLoadGlobalTopScoresFinished :" + why);
        // The chain ends here, so the weekly list is not asked for either.
        return;
    }
    const rt::GameServiceScore& own = *answer.localPlayerScore;
    if (KZDataManager* data = KZDataManager::Instance()) {
        // A best score made on another device comes back.
        if (own.value > data->GetBestScore()) data->SetBestScore(own.value);
        // An equal score passes too, since the rank can change while the score does not: a stored
        // 120 at rank 5 is replaced by 120 at rank 8.
        if (own.value >= data->leaderboardLocalUserDataAllTime.score) {
            data->leaderboardLocalUserDataAllTime = KZGameServiceManagerUserData(own);
            data->SaveLeaderboardLocalUserDataAllTime();
            // The bar gets the rank as the service gave it; only the stored entry is capped.
            KZGameServiceManagerSetNaviRank(static_cast<int>(std::min<int64_t>(own.rank, INT32_MAX)));
        }
    }
    rt::GameServicePlatform* service = Service();
    if (service == nullptr || !leaderboardScore) return;
    // Second step of the chain: the same query object is turned into the weekly top list.
    leaderboardScore->maxResults = WeeklyTopCount;
    leaderboardScore->timeScope = rt::LeaderboardTimeScope::Week;
    isLoadingLeaderboardData = true;
    service->LoadScores(*leaderboardScore, [this, alive = alive_](const rt::GameServiceScoresAnswer& weekly) {
        if (*alive) OnLoadWeeklyTopScoresFinished(weekly);
    });
}

void KZGameServiceManager::OnLoadWeeklyTopScoresFinished(const rt::GameServiceScoresAnswer& answer) {
    isLoadingLeaderboardData = false;
    // A failed or empty answer keeps the list the player last saw.
    if (!answer.scores || answer.scores->empty()) return;
    if (KZDataManager* data = KZDataManager::Instance()) {
        data->lLeaderboardGlobalTopUserDataWeekly.clear();
        // The service may send fewer rows than asked for: two scores make a list of two.
        const size_t count = std::min<size_t>(WeeklyTopCount, answer.scores->size());
        for (size_t i = 0; i < count; ++i)
            data->lLeaderboardGlobalTopUserDataWeekly.push_back(
                KZGameServiceManagerUserData((*answer.scores)[i]));
    }
    if (KZUIResultLeaderboardContainer* container = KZUIResultLeaderboardContainer::Instance())
        container->UpdateItemData();
}

void KZGameServiceManager::ReportScore(long score) {
    if (!IsAvailable()) return;
    Service()->ReportScore(leaderboardIDScore, score,
                           [this, alive = alive_](bool success, const std::string& error) {
                               if (!*alive) return;
                               if (!success) {
                                   rt::Log::Warning("Error= " + error + ".");
                                   return;
                               }
                               // A posted score can change the rank, so the chain is run again,
                               // unless one is already under way.
                               if (!isLoadingLeaderboardData) LoadUserBestScore();
                           });
}

void KZGameServiceManager::ShowLeaderboardScore() {
    if (!IsAvailable()) {
        // This press only starts the sign-in; the screen does not open by itself when that
        // succeeds.
        SignIn();
        return;
    }
    Service()->ShowLeaderboard(leaderboardIDScore, rt::LeaderboardTimeScope::AllTime,
                               [] { rt::Log::Info("Closed leaderboard UI."); });
}

void KZGameServiceManager::LoadAchievements() {
    rt::GameServicePlatform* service = Service();
    if (service == nullptr) return;
    service->LoadAchievements([this, alive = alive_](const rt::GameServiceAchievementsAnswer& answer) {
        if (!*alive || !answer.achievements) return;
        // Entries are merged by identifier: a loaded one replaces what was held under its key, and
        // those not in the answer stay.
        for (const rt::GameServiceAchievement& achievement : *answer.achievements)
            if (!achievement.id.empty()) dicAchievement[achievement.id] = achievement;
    });
}

void KZGameServiceManager::ShowAchievements() {
    if (!IsAvailable()) {
        SignIn();
        return;
    }
    Service()->ShowAchievements(nullptr);
}

void KZGameServiceManager::SubmitAchievementPlayCount(double totalPlayCount) {
    if (!IsAvailable()) return;
    static constexpr std::pair<double, const char*> PlayCountAchievements[] = {
        {10.0, achievementID10Times}, {20.0, achievementID20Times},   {40.0, achievementID40Times},
        {80.0, achievementID80Times}, {160.0, achievementID160Times},
    };
    // Every step is reported on each call, as a share of its own goal. A total of 20 plays gives
    // 200 (cut to 100), 100, 50, 25 and 12.5 percent.
    for (const auto& [plays, id] : PlayCountAchievements)
        SubmitIncrementalAchievement(id, totalPlayCount / plays * 100.0);
}

void KZGameServiceManager::SubmitAchievementPatternUnlock(int unlockCount) {
    // The cast keeps the division from being done in integers: 12 of 30 gives 40 percent, where
    // integers would give 0.
    SubmitIncrementalAchievement(achievementIDCharacterPattern,
                                 static_cast<double>(unlockCount) / PatternCount * 100.0);
}

void KZGameServiceManager::SubmitAchievementFaceUnlock(int unlockCount) {
    SubmitIncrementalAchievement(achievementIDCharacterFace,
                                 static_cast<double>(unlockCount) / FaceCount * 100.0);
}

void KZGameServiceManager::SubmitAchievementFlagUnlock(int unlockCount) {
    SubmitIncrementalAchievement(achievementIDCharacterFlag,
                                 static_cast<double>(unlockCount) / FlagCount * 100.0);
}

void KZGameServiceManager::SubmitIncrementalAchievement(const std::string& id, double progressPercentage) {
    const auto found = dicAchievement.find(id);
    // A completed achievement is not sent again. An identifier not held yet goes on, and
    // SubmitAchievement creates its entry.
    if (found != dicAchievement.end() && found->second.completed) return;
    SubmitAchievement(id, std::min(progressPercentage, 100.0));
}

// Needs a service only to create an entry or to report it: an entry already held still takes the
// new percentage without one. It does not set the completed flag itself.
void KZGameServiceManager::SubmitAchievement(const std::string& id, double progressPercentage) {
    rt::GameServicePlatform* service = Service();
    auto found = dicAchievement.find(id);
    if (found == dicAchievement.end()) {
        std::optional<rt::GameServiceAchievement> made =
            service != nullptr ? service->CreateAchievement(id) : std::nullopt;
        if (!made) return;
        found = dicAchievement.emplace(id, *made).first;
    }
    found->second.percentCompleted = progressPercentage;
    if (service != nullptr) service->ReportAchievement(found->second);
}
