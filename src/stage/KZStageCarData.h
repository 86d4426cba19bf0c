#pragma once
// One car of a stage's timetable: when it enters (seconds after the stage's PlayBegin), which
// level of car it is (1 to 6) and in which lane (0 to 8). A missing key leaves its field 0.
#include <nlohmann/json.hpp>
#include <string>

struct KZStageCarData {
    double time = 0.0;
    int level = 0;
    int lane = 0;

    static bool FromJsonObject(const nlohmann::json& json, KZStageCarData& out, std::string& why);
    nlohmann::ordered_json ToJsonObject() const;
};
