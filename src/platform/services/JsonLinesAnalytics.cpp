/*
 * Builds each event as an ordered JSON object and appends it as one line, opening and closing the
 * file within the call.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace rt {

JsonLinesAnalytics::JsonLinesAnalytics(std::string dataDirectory)
    : path_(DataDirectory::Join(dataDirectory, FileName)) {}

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["event"] = name;
    // Made an object explicitly, so an event without parameters writes {} and not null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The visitor keeps each value's own JSON type; a repeated key keeps its last value.
    for (const auto& [key, value] : parameters)
        std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
    line["parameters"] = std::move(values);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    // Event names and values come from the game; replacing bad UTF-8 keeps a line parseable.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Closing flushes the buffer, so a write refused by the disk shows in the stream state tested
    // next.
    out.close();
    if (!out && !reportedFailure_) {
        reportedFailure_ = true;
        Log::Error("analytics: cannot append to \"" + path_ + "\"; events are dropped");
    }
}

}  // namespace rt
