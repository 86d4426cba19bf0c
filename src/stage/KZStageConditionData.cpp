/*
 * Converts a stage's rules to and from JSON, reading the keys in turn and stopping at the first
 * that fails.
 */
#include "stage/KZStageConditionData.h"

#include "stage/StageJsonFields.h"

bool KZStageConditionData::FromJsonObject(const nlohmann::json& json, KZStageConditionData& out,
                                          std::string& why) {
    if (!json.is_object()) {
        why =
            "the file must hold one object with \"isBothDir\", \"cycle\", \"canAccel\" and \"canBrake\", "
            "not " +
            StageJsonFields::Describe(json);
        return false;
    }
    // Collects the values locally, so out changes only once all four keys have read.
    KZStageConditionData data;
    if (!StageJsonFields::ReadBool(json, "isBothDir", data.isBothDir, why) ||
        !StageJsonFields::ReadInt(json, "cycle", data.cycle, why) ||
        !StageJsonFields::ReadBool(json, "canAccel", data.canAccel, why) ||
        !StageJsonFields::ReadBool(json, "canBrake", data.canBrake, why))
        return false;
    out = data;
    return true;
}

nlohmann::ordered_json KZStageConditionData::ToJsonObject() const {
    // Keeps insertion order; a plain nlohmann::json would sort the keys and put canAccel first.
    nlohmann::ordered_json json;
    json["isBothDir"] = isBothDir;
    json["cycle"] = cycle;
    json["canAccel"] = canAccel;
    json["canBrake"] = canBrake;
    return json;
}
