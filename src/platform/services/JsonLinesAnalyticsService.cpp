/*
 * Turns each event into one line of JSON and appends it, reopening the file every time, so later
 * events are still tried after a failure.
 */
#include "platform/services/JsonLinesAnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace rt {

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::string dataDirectory)
    : path_(std::move(dataDirectory) + "/" + FileName) {}

void JsonLinesAnalyticsService::LogEvent(std::string_view eventName,
                                         std::initializer_list<AnalyticsParameter> parameters) {
    nlohmann::ordered_json line;
    line["event"] = eventName;
    // params refers into line, and ordered_json stores its members in a vector: adding another key
    // to line while params is in use could leave it dangling.
    nlohmann::ordered_json& params = line["params"] = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    std::ofstream out(path_, std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out && !failureReported_) {
        // Once: a full disk would otherwise repeat this at every event.
        failureReported_ = true;
        Log::Warning("analytics: cannot append to " + path_ + " (" + std::strerror(errno) +
                     "); events are dropped");
    }
}

}  // namespace rt
