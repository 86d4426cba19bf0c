/*
 * Converts one car record to and from JSON, filling a local record first so that a failed read
 * leaves the caller's record untouched.
 */
#include "stage/KZStageCarData.h"

#include "stage/StageJsonFields.h"

bool KZStageCarData::FromJsonObject(const nlohmann::json& json, KZStageCarData& out, std::string& why) {
    if (!json.is_object()) {
        why = "a car must be an object with \"time\", \"level\" and \"lane\", not " +
              StageJsonFields::Describe(json);
        return false;
    }
    KZStageCarData data;
    // The chain stops at the first key that fails, so why describes that key alone.
    if (!StageJsonFields::ReadNumber(json, "time", data.time, why) ||
        !StageJsonFields::ReadInt(json, "level", data.level, why) ||
        !StageJsonFields::ReadInt(json, "lane", data.lane, why))
        return false;
    out = data;
    return true;
}

nlohmann::ordered_json KZStageCarData::ToJsonObject() const {
    nlohmann::ordered_json json;
    json["time"] = time;
    json["level"] = level;
    json["lane"] = lane;
    return json;
}
