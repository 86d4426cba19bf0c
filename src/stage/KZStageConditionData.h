#pragma once
// The rules of one stage, as its condition file gives them: the cycles that clear it and whether
// running and braking are allowed. A key missing from the file leaves its field false or 0;
// keys the game does not know are ignored.
#include <nlohmann/json.hpp>
#include <string>

struct KZStageConditionData {
    // The camera shows both traffic directions.
    bool isBothDir = false;
    // There-and-back trips that clear the stage.
    int cycle = 0;
    bool canAccel = false;
    bool canBrake = false;

    // Reads the record from one JSON object; false with `why` (which key, what was expected)
    // when the value is not an object or a key holds the wrong kind of value.
    static bool FromJsonObject(const nlohmann::json& json, KZStageConditionData& out, std::string& why);
    // The keys in the order above.
    nlohmann::ordered_json ToJsonObject() const;
};
