#pragma once
// The six kinds of daily challenge, and the state of one of them today.
#include <string_view>

enum class KZChallengeType {
    None = -1,
    ScoreDailyTotal = 0,
    ScoreDailyBest = 1,
    CoinPlayTotal = 2,
    ContinueDailyTotal = 3,
    AccelDailyTotal = 4,
    BrakeDailyTotal = 5,
    End = 6
};

enum class KZChallengeState {
    None = -1,  // not one of today's challenges
    Ongoing = 0,
    Success = 1,  // goal reached, reward not yet collected
    End = 2       // reward collected
};

// The plain value names ("ScoreDailyTotal"), as stored keys, terms and analytics use them.
constexpr std::string_view ToString(KZChallengeType type) {
    switch (type) {
        case KZChallengeType::None:
            return "None";
        case KZChallengeType::ScoreDailyTotal:
            return "ScoreDailyTotal";
        case KZChallengeType::ScoreDailyBest:
            return "ScoreDailyBest";
        case KZChallengeType::CoinPlayTotal:
            return "CoinPlayTotal";
        case KZChallengeType::ContinueDailyTotal:
            return "ContinueDailyTotal";
        case KZChallengeType::AccelDailyTotal:
            return "AccelDailyTotal";
        case KZChallengeType::BrakeDailyTotal:
            return "BrakeDailyTotal";
        case KZChallengeType::End:
            return "End";
    }
    return "None";
}

constexpr std::string_view ToString(KZChallengeState state) {
    switch (state) {
        case KZChallengeState::None:
            return "None";
        case KZChallengeState::Ongoing:
            return "Ongoing";
        case KZChallengeState::Success:
            return "Success";
        case KZChallengeState::End:
            return "End";
    }
    return "None";
}
