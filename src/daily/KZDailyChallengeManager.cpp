/*
 * Draws the day's pair of challenges, tracks progress towards their goals and keeps both in the
 * preference store. Create either draws a new pair or loads the saved one, and the home screen's
 * start repeats the date test. State, goal and progress sit in arrays indexed by challenge type.
 * The play hooks and the coin and time updates change progress in memory; CheckGoal turns a
 * reached goal into Success, and the end of play stores what is still ongoing.
 */
#include "daily/KZDailyChallengeManager.h"

#include <charconv>
#include <string>
#include <vector>

#include "daily/KZUIDailyChallengeContentContainer.h"
#include "data/KZDataManager.h"
#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/loop/Engine.h"
#include "services/KZAnalyticsManager.h"

namespace {
constexpr int DefaultGoal = 1;

// Null while there is no data manager; the callers test for it and then leave stored values alone.
rt::PreferenceStore* Preferences() {
    KZDataManager* data = KZDataManager::Instance();
    return data ? &data->PreferenceStoreFile() : nullptr;
}

KZChallengeType TypeAt(int index) {
    return static_cast<KZChallengeType>(index);
}
}  // namespace

// Integer division drops the part of a day, so times are compared by whole days only.
int64_t KZDailyChallengeManager::DayNumber(int64_t ticks) {
    return (ticks - KZConst::MinDateTimeTicks) / rt::LocalClock::TicksPerDay;
}

// Goals grow with the user's level or follow the best score, on top of a fixed amount. For
// ScoreDailyTotal, level 10 and a draw of 40 give 10 * 40 + 500 = 900.
int KZDailyChallengeManager::DrawGoal(KZChallengeType type, int level, int best) {
    switch (type) {
        case KZChallengeType::ScoreDailyTotal:
            return level * rt::Random::Range(30, 50) + 500;
        case KZChallengeType::ScoreDailyBest: {
            // In float, as the draw is: 1000 x 0.7f is 700 there, 699.99998 in double.
            int goal = static_cast<int>(static_cast<float>(best) * rt::Random::Range(0.7f, 0.9f)) + 100;
            // The cap keeps the goal within 10 of the best score, and the floor must come after
            // it. A best of 200 drawn at 0.9 gives 280, cut to 210; a best of 0 gives 100, cut to
            // 10, then raised to 90.
            if (goal > best + 10) goal = best + 10;
            if (goal <= 89) goal = 90;
            return goal;
        }
        case KZChallengeType::CoinPlayTotal:
            // The cast truncates before the fixed part is added: level 10 at 0.25 gives 2.5, then
            // 2, then a goal of 4.
            return static_cast<int>(static_cast<float>(level) * rt::Random::Range(0.2f, 0.3f)) + 2;
        case KZChallengeType::ContinueDailyTotal:
            return rt::Random::Range(2, 4);
        case KZChallengeType::AccelDailyTotal:
            // The level can only add to the 100: level 10 at 1.5 gives 115. The goal is compared
            // with the summed frame time, cut to a whole number.
            return static_cast<int>(static_cast<float>(level) * rt::Random::Range(0.0f, 2.0f)) + 100;
        case KZChallengeType::BrakeDailyTotal:
            return static_cast<int>(static_cast<float>(level) * rt::Random::Range(0.0f, 3.0f)) + 150;
        default:
            rt::Log::Warning("********* KAZEMO ********* KZDailyChallengeManager.DrawGoal: no goal for " +
                             std::string(ToString(type)));
            return DefaultGoal;
    }
}

// The store keys are built once from the type names, so renaming a type in ToString would lose
// touch with the values already stored under the old name.
KZDailyChallengeManager::KZDailyChallengeManager() {
    for (int i = 0; i < TypeCount; ++i) {
        const std::string name(ToString(TypeAt(i)));
        stateKeys[i] = strStatePrefix + name;
        goalKeys[i] = strGoalPrefix + name;
        ongoingKeys[i] = strOngoingPrefix + name;
    }
}

// Puts every array into a known state first. Without a data manager both tests answer false and
// the load returns early, so these defaults are what stays.
void KZDailyChallengeManager::Create() {
    todayChallengeTypes = {KZChallengeType::None, KZChallengeType::None};
    dicChallengeTypeState.fill(KZChallengeState::None);
    dicChallengeTypeGoal.fill(DefaultGoal);
    dicChallengeTypeOngoing.fill(0);
    hasEntry.fill(false);
    // Both tests run, as at every start: the order text fills today's types when it is sound.
    const bool byDate = NeedNewChallengesByDate();
    const bool byOrder = NeedNewChallengesByOrder();
    // One failed test is enough for a new draw; the saved values are loaded only when both the day
    // and the order text hold up.
    if (byDate || byOrder) {
        CreateNewChallenges();
    } else {
        LoadChallengeGoals();
    }
}

// True when no day is stored or the stored day is past. Although const, it can write: with today
// 100, a stored 105 is rewritten to 100, while 101 is left alone and simply gives no draw.
bool KZDailyChallengeManager::NeedNewChallengesByDate() const {
    rt::PreferenceStore* prefs = Preferences();
    if (prefs == nullptr) return false;
    if (!prefs->HasKey(strDay)) return true;
    const int64_t today = DayNumber(rt::LocalClock::Current().NowTicks());
    const int64_t stored = prefs->GetInt(strDay, 0);
    // A day beyond tomorrow was written under a clock set forward and then back: it counts as
    // today, or today's pair would stay for as long as the clock was ahead.
    if (stored - today > 1) {
        // The flag limits the warning to one per manager, even if the clock is moved again later.
        if (!reportedFutureDay)
            rt::Log::Warning("daily challenges: the stored day is " + std::to_string(stored - today) +
                             " days ahead of the clock; it is taken as today");
        reportedFutureDay = true;
        prefs->SetInt(strDay, static_cast<int32_t>(today));
        return false;
    }
    // A clock set back to an earlier day gives a negative difference: no draw.
    return today - stored > 0;
}

// Answers true when the stored text cannot be used, and as a side effect fills todayChallengeTypes
// when it can: "2,5" becomes CoinPlayTotal and BrakeDailyTotal.
bool KZDailyChallengeManager::NeedNewChallengesByOrder() {
    rt::PreferenceStore* prefs = Preferences();
    if (prefs == nullptr) return false;
    const std::string order = prefs->GetString(strTodayOrder);
    if (order.empty()) return true;
    std::vector<std::string_view> parts;
    std::string_view rest = order;
    // Splits at each comma and keeps empty parts, so "2,5," yields three parts and fails the count
    // below.
    for (;;) {
        const std::size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (static_cast<int>(parts.size()) != TodayChallengeCount) return true;
    std::array<KZChallengeType, TodayChallengeCount> types{};
    for (int i = 0; i < TodayChallengeCount; ++i) {
        int value = -1;
        const auto result = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), value);
        // The number must fill its whole part and name a real type: "2x" stops short of the end,
        // and "6" is out of range.
        if (result.ec != std::errc() || result.ptr != parts[i].data() + parts[i].size() || value < 0 ||
            value >= TypeCount)
            return true;
        types[i] = TypeAt(value);
    }
    // Assigned only after every part has passed, so a bad text leaves the earlier types untouched.
    todayChallengeTypes = types;
    return false;
}

// Leaves everything as it was when a manager is missing. Otherwise all types go back to None
// first, so that the previous day's pair does not stay Ongoing beside the new one.
void KZDailyChallengeManager::CreateNewChallenges() {
    rt::PreferenceStore* prefs = Preferences();
    KZDataManager* data = KZDataManager::Instance();
    if (prefs == nullptr || data == nullptr) return;
    for (int i = 0; i < TypeCount; ++i)
        SetChallengeState(TypeAt(i), KZChallengeState::None);

    // These are the type values from 0 to TypeCount - 1; a new challenge type has to be added here
    // too or it is never drawn.
    std::vector<int> remaining{0, 1, 2, 3, 4, 5};
    std::string order;
    for (int pick = 0; pick < TodayChallengeCount; ++pick) {
        const int position = rt::Random::Range(0, static_cast<int>(remaining.size()));
        const KZChallengeType type = TypeAt(remaining[position]);
        // Removing the drawn entry keeps the pair distinct. If position 2 draws type 2, the list
        // becomes 0, 1, 3, 4, 5 and position 2 then means type 3.
        remaining.erase(remaining.begin() + position);
        todayChallengeTypes[pick] = type;
        SetChallengeState(type, KZChallengeState::Ongoing);
        if (pick > 0) order += ',';
        order += std::to_string(Index(type));
    }
    prefs->SetString(strTodayOrder, order);

    const int level = data->GetUserLevel();
    const int best = static_cast<int>(data->GetBestScore());
    for (int i = 0; i < TypeCount; ++i) {
        const KZChallengeType type = TypeAt(i);
        // Relies on the picks above having set their state already; the types not drawn keep their
        // old goal and progress values, which no check uses while their state is None.
        if (dicChallengeTypeState[i] != KZChallengeState::Ongoing) continue;
        dicChallengeTypeGoal[i] = DrawGoal(type, level, best);
        prefs->SetInt(goalKeys[Index(type)], dicChallengeTypeGoal[i]);
        dicChallengeTypeOngoing[i] = 0;
        prefs->SetInt(ongoingKeys[Index(type)], 0);
        hasEntry[i] = true;
        // The time totals have to restart with the progress, since the end of play overwrites
        // progress with them and would bring back the previous day's time.
        if (type == KZChallengeType::AccelDailyTotal) usingAccelDailyTotalTime = 0.0;
        if (type == KZChallengeType::BrakeDailyTotal) usingBrakeDailyTotalTime = 0.0;
    }
    // NeedNewChallengesByDate compares against this stamp; without it the next visit to the home
    // screen would draw again.
    prefs->SetInt(strDay, static_cast<int32_t>(DayNumber(rt::LocalClock::Current().NowTicks())));
    data->Save();
}

// Reads all types, not just today's pair. An absent state reads as -1, which is None.
void KZDailyChallengeManager::LoadChallengeGoals() {
    rt::PreferenceStore* prefs = Preferences();
    if (prefs == nullptr) return;
    for (int i = 0; i < TypeCount; ++i) {
        const KZChallengeType type = TypeAt(i);
        const int state = prefs->GetInt(stateKeys[Index(type)], -1);
        // The range is checked before the cast so that a damaged number cannot become a state that
        // no switch handles.
        dicChallengeTypeState[i] =
            state >= -1 && state <= 2 ? static_cast<KZChallengeState>(state) : KZChallengeState::None;
        if (state < -1 || state > 2)
            rt::Log::Warning("********* KAZEMO ********* KZDailyChallengeManager.LoadChallengeGoals: " +
                             stateKeys[Index(type)] + " holds " + std::to_string(state) +
                             ", not a challenge state (-1 to 2); read as None");
        dicChallengeTypeGoal[i] = prefs->GetInt(goalKeys[Index(type)], DefaultGoal);
        dicChallengeTypeOngoing[i] = prefs->GetInt(ongoingKeys[Index(type)], 0);
        hasEntry[i] = true;
    }
    // Restarts the running time from the stored progress; from zero, the next end of play would
    // replace the day's total with this session's time. Only whole units survive: 12.8 is stored
    // as 12 and goes on from 12.0.
    if (GetChallengeState(KZChallengeType::AccelDailyTotal) == KZChallengeState::Ongoing)
        usingAccelDailyTotalTime =
            static_cast<double>(GetChallengeOngoingValue(KZChallengeType::AccelDailyTotal));
    if (GetChallengeState(KZChallengeType::BrakeDailyTotal) == KZChallengeState::Ongoing)
        usingBrakeDailyTotalTime =
            static_cast<double>(GetChallengeOngoingValue(KZChallengeType::BrakeDailyTotal));
}

// Memory changes even when there is no store to write to. The screen is not told here;
// SetStateSuccess does that for a reached goal.
void KZDailyChallengeManager::SetChallengeState(KZChallengeType challengeType,
                                                KZChallengeState challengeState) {
    if (!IsValid(challengeType)) {
        rt::Log::Warning("********* KAZEMO ********* KZDailyChallengeManager.SetChallengeState: " +
                         std::string(ToString(challengeType)) + " is not a challenge type");
        return;
    }
    dicChallengeTypeState[Index(challengeType)] = challengeState;
    if (rt::PreferenceStore* prefs = Preferences())
        prefs->SetInt(stateKeys[Index(challengeType)], static_cast<int>(challengeState));
}

KZChallengeState KZDailyChallengeManager::GetChallengeState(KZChallengeType challengeType) const {
    return IsValid(challengeType) ? dicChallengeTypeState[Index(challengeType)] : KZChallengeState::None;
}

int KZDailyChallengeManager::GetChallengeGoalValue(KZChallengeType challengeType) const {
    // Until a draw or a load has filled the entry, callers get the default instead of whatever the
    // array holds.
    return IsValid(challengeType) && hasEntry[Index(challengeType)]
               ? dicChallengeTypeGoal[Index(challengeType)]
               : DefaultGoal;
}

int KZDailyChallengeManager::GetChallengeOngoingValue(KZChallengeType challengeType) const {
    return IsValid(challengeType) && hasEntry[Index(challengeType)]
               ? dicChallengeTypeOngoing[Index(challengeType)]
               : 0;
}

void KZDailyChallengeManager::SendProgress(KZChallengeType type, KZAnalyticsProgressStatus status,
                                           int percent) {
    KZAnalyticsManager* analytics = KZAnalyticsManager::Instance();
    KZDataManager* data = KZDataManager::Instance();
    // The event carries the user's level, so it is dropped without the data manager as well as
    // without analytics.
    if (analytics == nullptr || data == nullptr) return;
    analytics->Progress(ToString(status), ToString(type), data->GetUserLevel(), percent);
}

// The state is set before the screen and analytics hear of it. The screen may not exist, in which
// case only the stored state records the success.
void KZDailyChallengeManager::SetStateSuccess(KZChallengeType challengeTypeIndex) {
    SetChallengeState(challengeTypeIndex, KZChallengeState::Success);
    if (KZUIDailyChallengeContentContainer* screen = KZUIDailyChallengeContentContainer::Instance())
        screen->SetChallengeState(challengeTypeIndex, KZChallengeState::Success);
    SendProgress(challengeTypeIndex, KZAnalyticsProgressStatus::Complete, 100);
}

// Reaching the goal exactly counts. The state is not tested here, so callers must check for
// Ongoing first, or a finished challenge would be completed and reported again.
void KZDailyChallengeManager::CheckGoal(KZChallengeType type) {
    if (dicChallengeTypeOngoing[Index(type)] >= dicChallengeTypeGoal[Index(type)]) SetStateSuccess(type);
}

void KZDailyChallengeManager::StoreOngoing(KZChallengeType type) {
    if (rt::PreferenceStore* prefs = Preferences())
        prefs->SetInt(ongoingKeys[Index(type)], dicChallengeTypeOngoing[Index(type)]);
}

// A game left running past midnight gets its new pair here. Progress of 0 counts as not begun, so
// Start is sent on each visit until something has been counted.
void KZDailyChallengeManager::StartHomeBeginState() {
    if (NeedNewChallengesByDate()) CreateNewChallenges();
    for (int i = 0; i < TypeCount; ++i)
        if (dicChallengeTypeState[i] == KZChallengeState::Ongoing && dicChallengeTypeOngoing[i] == 0)
            SendProgress(TypeAt(i), KZAnalyticsProgressStatus::Start, 0);
    // Reset here and not at the start of play, so coins keep adding up when a run is continued.
    currCoinPlayTotal = 0;
}

void KZDailyChallengeManager::StartPlayBeginState() {
    const KZGameManager* game = KZGameManager::Instance();
    KZDataManager* data = KZDataManager::Instance();
    // A continueCount of 0 is a fresh run, which has no continue to count and no earlier score to
    // take back.
    if (game == nullptr || data == nullptr || game->continueCount == 0) return;
    constexpr int Continue = static_cast<int>(KZChallengeType::ContinueDailyTotal);
    if (dicChallengeTypeState[Continue] == KZChallengeState::Ongoing) {
        ++dicChallengeTypeOngoing[Continue];
        CheckGoal(KZChallengeType::ContinueDailyTotal);
    }
    // The run keeps its score through the continue and adds all of it again at its next end.
    constexpr int Total = static_cast<int>(KZChallengeType::ScoreDailyTotal);
    // A run that ended at 300 has already added 300. Taking it off here and adding 450 at the next
    // end leaves 450, not 750.
    if (dicChallengeTypeState[Total] == KZChallengeState::Ongoing)
        dicChallengeTypeOngoing[Total] -= static_cast<int>(data->GetCurrentScore());
}

// Settles the run's figures first and stores them afterwards, so the loop at the end sees which
// challenges are still Ongoing.
void KZDailyChallengeManager::StartPlayEndState() {
    KZDataManager* data = KZDataManager::Instance();
    if (data == nullptr) return;
    const int score = static_cast<int>(data->GetCurrentScore());
    auto ongoing = [this](KZChallengeType type) {
        return GetChallengeState(type) == KZChallengeState::Ongoing;
    };
    // Returns a reference, so the assignments below write straight into the progress array.
    auto progress = [this](KZChallengeType type) -> int& { return dicChallengeTypeOngoing[Index(type)]; };

    if (ongoing(KZChallengeType::ScoreDailyTotal)) {
        progress(KZChallengeType::ScoreDailyTotal) += score;
        CheckGoal(KZChallengeType::ScoreDailyTotal);
    }
    // Keeps the highest single run: after 120, a run of 90 changes nothing.
    if (ongoing(KZChallengeType::ScoreDailyBest) && progress(KZChallengeType::ScoreDailyBest) < score) {
        progress(KZChallengeType::ScoreDailyBest) = score;
        CheckGoal(KZChallengeType::ScoreDailyBest);
    }
    if (ongoing(KZChallengeType::AccelDailyTotal)) {
        // Assigned, not added, because the running time already covers earlier runs. The double
        // keeps the fraction: 12.8 shows as 12, and 0.4 more makes 13.2, shown as 13.
        progress(KZChallengeType::AccelDailyTotal) = static_cast<int>(usingAccelDailyTotalTime);
        CheckGoal(KZChallengeType::AccelDailyTotal);
    }
    if (ongoing(KZChallengeType::BrakeDailyTotal)) {
        progress(KZChallengeType::BrakeDailyTotal) = static_cast<int>(usingBrakeDailyTotalTime);
        CheckGoal(KZChallengeType::BrakeDailyTotal);
    }
    KZUIDailyChallengeContentContainer* screen = KZUIDailyChallengeContentContainer::Instance();
    for (int i = 0; i < TypeCount; ++i) {
        const KZChallengeType type = TypeAt(i);
        // A type that has just reached its goal is skipped; SetStateSuccess has already stored its
        // state and told the screen.
        if (!ongoing(type)) continue;
        StoreOngoing(type);
        if (screen != nullptr)
            screen->SetChallengeOngoingValue(type, progress(type), dicChallengeTypeGoal[i]);
    }
}

// Progress is the highest count since a visit to the home screen, not a sum over the day: 8 coins
// in one run and 3 in the next leave it at 8. The goal is checked only when that record rises.
void KZDailyChallengeManager::UpdatePlayCoin(int value) {
    constexpr int Coin = static_cast<int>(KZChallengeType::CoinPlayTotal);
    if (dicChallengeTypeState[Coin] != KZChallengeState::Ongoing) return;
    currCoinPlayTotal += value;
    if (dicChallengeTypeOngoing[Coin] < currCoinPlayTotal) {
        dicChallengeTypeOngoing[Coin] = currCoinPlayTotal;
        CheckGoal(KZChallengeType::CoinPlayTotal);
    }
}

// Adds one frame's time, so it must be called once for each frame that counts. It does not look at
// the challenge's state; the total is used only while AccelDailyTotal is Ongoing, and a new draw
// of that type clears it.
void KZDailyChallengeManager::UpdateAccel() {
    if (rt::Engine* engine = rt::Engine::Current()) usingAccelDailyTotalTime += engine->GetTime().deltaTime;
}

// Works like UpdateAccel but on its own total, so both can run in one frame without mixing.
void KZDailyChallengeManager::UpdateBrake() {
    if (rt::Engine* engine = rt::Engine::Current()) usingBrakeDailyTotalTime += engine->GetTime().deltaTime;
}
