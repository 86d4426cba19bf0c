#pragma once
// One leaderboard row. The player's own all-time row is kept in the save file as a record.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct KZLeaderboardUserData {
    std::string userId;  // empty: no player (the empty row)
    std::string name;
    int rank = 0;
    int64_t score = 0;

    bool operator==(const KZLeaderboardUserData&) const = default;

    // The stored form: {"userId": ..., "name": ..., "rank": ..., "score": ...}.
    nlohmann::json ToJson() const;
    // Reads the stored form; a missing or mistyped field gives nullopt and says which in `why`.
    // null strings read as empty.
    static std::optional<KZLeaderboardUserData> FromJson(const nlohmann::json& record, std::string& why);
};
