#pragma once
// Today's two daily challenges: the draw at the first start or home screen of a new local day,
// the goals (scaled by the user level and the best score), the progress gathered during play,
// and the states Ongoing -> Success -> End (collected on the challenge screen). Everything is
// kept in the plain preference store under the "daily_c_" keys.
//
// Reads the calendar through rt::LocalClock::Current(), the player data through KZDataManager,
// and reports "Progress" events to KZAnalyticsManager. The keys of each type are made when the
// manager is, so that a challenge completed during play writes its state without building a
// string.
#include <array>
#include <cstdint>
#include <string>

#include "daily/KZChallengeType.h"
#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"
#include "services/KZAnalyticsProgressStatus.h"

class KZDailyChallengeManager : public rt::Behaviour, public rt::Singleton<KZDailyChallengeManager> {
public:
    static constexpr int TodayChallengeCount = 2;
    static constexpr int TypeCount = static_cast<int>(KZChallengeType::End);

    static constexpr const char* strDay = "daily_c_d";
    static constexpr const char* strTodayOrder = "daily_c_to";
    static constexpr const char* strStatePrefix = "daily_c_st";
    static constexpr const char* strGoalPrefix = "daily_c_gl";
    static constexpr const char* strOngoingPrefix = "daily_c_og";

    // Coins received during play since the last home screen (a run with its continues).
    int currCoinPlayTotal = 0;
    // Today's totals of time spent running and braking, in seconds. Summed in double: a float
    // sum of 1/60 s frames falls short of the whole second (2400 frames give 39.9998 s).
    double usingAccelDailyTotalTime = 0.0;
    double usingBrakeDailyTotalTime = 0.0;

    const std::array<KZChallengeType, TodayChallengeCount>& arrTodayChallengeType() const {
        return todayChallengeTypes;
    }

    KZDailyChallengeManager();
    void Create();
    void StartHomeBeginState();
    void StartPlayBeginState();
    void StartPlayEndState();

    void UpdatePlayCoin(int value);
    void UpdateAccel();
    void UpdateBrake();

    void SetChallengeState(KZChallengeType challengeType, KZChallengeState challengeState);
    KZChallengeState GetChallengeState(KZChallengeType challengeType) const;
    int GetChallengeGoalValue(KZChallengeType challengeType) const;
    int GetChallengeOngoingValue(KZChallengeType challengeType) const;
    void SetStateSuccess(KZChallengeType challengeTypeIndex);

    // Whole days from 1970-01-01 00:00 to `ticks` (local time), fraction dropped.
    static int64_t DayNumber(int64_t ticks);
    // One goal drawn by the table of goals, for user level `level` and best score `best`.
    static int DrawGoal(KZChallengeType type, int level, int best);

private:
    bool NeedNewChallengesByDate() const;
    // Whether a stored day beyond tomorrow was already reported this session.
    mutable bool reportedFutureDay = false;
    bool NeedNewChallengesByOrder();
    void CreateNewChallenges();
    void LoadChallengeGoals();
    void StoreOngoing(KZChallengeType type);
    void CheckGoal(KZChallengeType type);
    void SendProgress(KZChallengeType type, KZAnalyticsProgressStatus status, int percent);

    static int Index(KZChallengeType type) { return static_cast<int>(type); }
    static bool IsValid(KZChallengeType type) { return Index(type) >= 0 && Index(type) < TypeCount; }

    std::array<KZChallengeType, TodayChallengeCount> todayChallengeTypes{KZChallengeType::None,
                                                                         KZChallengeType::None};
    // The maps of state, goal and progress, by type; a type with no entry reads None, 1 and 0.
    std::array<KZChallengeState, TypeCount> dicChallengeTypeState{};
    std::array<int, TypeCount> dicChallengeTypeGoal{};
    std::array<int, TypeCount> dicChallengeTypeOngoing{};
    std::array<bool, TypeCount> hasEntry{};
    // "daily_c_st" + the type's name, and so on, by type.
    std::array<std::string, TypeCount> stateKeys;
    std::array<std::string, TypeCount> goalKeys;
    std::array<std::string, TypeCount> ongoingKeys;
};
