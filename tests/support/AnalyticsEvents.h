#pragma once
// The analytics events a game sent, as the embedded service wrote them (one JSON object a line
// in "Analytics.jsonl" of its data folder), oldest first.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rt::test {

inline std::vector<nlohmann::json> ReadAnalyticsEvents(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::json> events;
    std::ifstream in(dataDir / "Analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

}  // namespace rt::test
