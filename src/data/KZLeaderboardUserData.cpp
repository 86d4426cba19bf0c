/*
 * Turns a leaderboard row into its JSON record and back. Reading checks each field's type and
 * range before converting it, so a damaged record ends in nullopt with a reason; unknown members
 * are ignored.
 */
#include "data/KZLeaderboardUserData.h"

#include <limits>

nlohmann::json KZLeaderboardUserData::ToJson() const {
    return {{"userId", userId}, {"name", name}, {"rank", rank}, {"score", score}};
}

std::optional<KZLeaderboardUserData> KZLeaderboardUserData::FromJson(const nlohmann::json& record,
                                                                     std::string& why) {
    if (!record.is_object()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    KZLeaderboardUserData data;
    // A null leaves the default empty string in place, while a missing field is refused.
    for (const char* field : {"userId", "name"}) {
        const auto it = record.find(field);
        if (it == record.end() || !(it->is_string() || it->is_null())) {
            why = std::string("field \"") + field + "\" must be a string or null";
            return std::nullopt;
        }
        if (it->is_string())
            (std::string_view(field) == "userId" ? data.userId : data.name) = it->get<std::string>();
    }
    const auto rank = record.find("rank");
    // The JSON library keeps parsed non-negative integers as unsigned, so each form has its own
    // range test. 3000000000 exceeds 2147483647 and is refused; the cast below would otherwise
    // wrap it to -1294967296.
    if (rank == record.end() || !rank->is_number_integer() ||
        (rank->is_number_unsigned() &&
         rank->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) ||
        (!rank->is_number_unsigned() && (rank->get<int64_t>() < std::numeric_limits<int>::min() ||
                                         rank->get<int64_t>() > std::numeric_limits<int>::max()))) {
        why = "field \"rank\" must be a 32-bit integer";
        return std::nullopt;
    }
    data.rank = static_cast<int>(rank->get<int64_t>());
    const auto score = record.find("score");
    // Only the unsigned form can exceed the field: 9223372036854775808 is refused, as the
    // conversion would make it negative.
    if (score == record.end() || !score->is_number_integer() ||
        (score->is_number_unsigned() &&
         score->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))) {
        why = "field \"score\" must be a 64-bit integer";
        return std::nullopt;
    }
    data.score = score->get<int64_t>();
    return data;
}
