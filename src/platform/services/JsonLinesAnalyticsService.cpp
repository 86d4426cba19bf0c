#include "platform/services/JsonLinesAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

namespace rt {

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::string dataDirectory)
    : path_(std::move(dataDirectory) + "/" + FileName) {}

void JsonLinesAnalyticsService::LogEvent(std::string_view eventName,
                                         std::initializer_list<AnalyticsParameter> parameters) {
    nlohmann::ordered_json line;
    line["event"] = eventName;
    nlohmann::ordered_json& params = line["params"] = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    // Never through a link, never into a pipe (a pipe without a reader would hold the game).
    RegularFile out;
    std::string why;
    const bool written =
        out.Open(path_, FileAccess::Append, why) && out.WriteAll(line.dump() + '\n', why) && out.Close(why);
    if (!written && !failureReported_) {
        // Once: a full disk would otherwise repeat this at every event.
        failureReported_ = true;
        Log::Warning("analytics: cannot append to " + path_ + " (" + why + "); events are dropped");
    }
}

}  // namespace rt
