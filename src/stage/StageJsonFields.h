#pragma once
// Reading one field of a stage record: a missing key leaves the field as it is, a value of the
// wrong kind is an error that names the key and what was expected.
#include <nlohmann/json.hpp>
#include <string>

namespace StageJsonFields {
bool ReadBool(const nlohmann::json& object, const char* key, bool& field, std::string& why);
bool ReadInt(const nlohmann::json& object, const char* key, int& field, std::string& why);
bool ReadNumber(const nlohmann::json& object, const char* key, double& field, std::string& why);
// "an object" or "the number 2.5": what a value is, for the messages.
std::string Describe(const nlohmann::json& value);
}  // namespace StageJsonFields
