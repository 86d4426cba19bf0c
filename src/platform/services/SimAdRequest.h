#pragma once
// What a load asks the first simulated network for: a few targeting keywords (string literals,
// so building a request never touches the heap).
#include <array>
#include <string_view>

namespace rt {

struct SimAdRequest {
    static constexpr int MaxKeywords = 4;
    std::array<std::string_view, MaxKeywords> keywords{};
    int keywordCount = 0;

    SimAdRequest& AddKeyword(std::string_view keyword) {
        if (keywordCount < MaxKeywords) keywords[static_cast<size_t>(keywordCount++)] = keyword;
        return *this;
    }
};

}  // namespace rt
