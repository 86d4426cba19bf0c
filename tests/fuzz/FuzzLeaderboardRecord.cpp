// The leaderboard row stored under "lbLocalUserAT": any text, read as the game reads it.
#include <nlohmann/json.hpp>
#include <string>

#include "data/KZLeaderboardUserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json record =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (record.is_discarded()) return 0;
    std::string why;
    if (auto row = KZLeaderboardUserData::FromJson(record, why)) {
        // What is read back must store and read again the same.
        auto again = KZLeaderboardUserData::FromJson(row->ToJson(), why);
        if (!again || !(*again == *row)) abort();
    }
    return 0;
}
