#pragma once
// The analytics events a game sent, as the embedded service wrote them (one JSON object a line
// in "Analytics.jsonl" of its data folder), oldest first: each line whole, or only its event
// name and parameters ({"event": ..., "params": {...}}, without the time and session of the
// line) for comparing with what a test expects.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rt::test {

inline std::vector<nlohmann::json> ReadAnalyticsLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

inline std::vector<nlohmann::json> ReadAnalyticsEvents(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::json> events;
    for (const nlohmann::json& line : ReadAnalyticsLines(dataDir / "Analytics.jsonl"))
        events.push_back({{"event", line.at("event")}, {"params", line.at("params")}});
    return events;
}

}  // namespace rt::test
