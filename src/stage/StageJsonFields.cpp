/*
 * Reads optional fields of a JSON object and words the complaint when one has the wrong type. The
 * readers share a contract: an absent key is success and leaves the field at the value the caller
 * gave it, while a bad value returns false, fills why and also leaves the field alone. A key that
 * is present with null counts as bad, not as absent. Describe supplies the end of each message.
 */
#include "stage/StageJsonFields.h"

#include <cmath>
#include <limits>

namespace StageJsonFields {

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string: {
            std::string text = value.get<std::string>();
            if (text.size() > 20) {
                // Cut before a character, never inside one: a letter like "é" takes two bytes.
                std::size_t cut = 20;
                // text[20] is the first byte to be dropped; if it continues a character, the cut
                // moves back to that character's start. With 19 ASCII letters and then "é" in
                // bytes 19 and 20, the cut becomes 19 and the "é" goes entirely.
                while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                    --cut;
                text = text.substr(0, cut) + "...";
            }
            // The file's bytes need not be valid UTF-8; such bytes are shown as a replacement mark.
            return "the text " +
                   nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        default:
            return "the number " + value.dump();
    }
}

bool ReadBool(const nlohmann::json& object, const char* key, bool& field, std::string& why) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        why = std::string("\"") + key + "\" must be true or false, not " + Describe(*it);
        return false;
    }
    field = it->get<bool>();
    return true;
}

bool ReadInt(const nlohmann::json& object, const char* key, int& field, std::string& why) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (it->is_number_integer()) {
        // Read as 64 bits so that the range is tested before narrowing: 3000000000 is refused here
        // and falls through to the message below.
        const int64_t value = it->get<int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(value);
            return true;
        }
    } else if (it->is_number_float()) {
        // 2.0 is written by some JSON tools for 2; 2.5 is not a count.
        const double value = it->get<double>();
        // The size is tested before the cast, since converting a double outside the range of int
        // is undefined. 1e3 passes as 1000.
        if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 2147483647.0) {
            field = static_cast<int>(value);
            return true;
        }
    }
    why = std::string("\"") + key + "\" must be a whole number, not " + Describe(*it);
    return false;
}

bool ReadNumber(const nlohmann::json& object, const char* key, double& field, std::string& why) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // Whole numbers pass too, so 3 is stored as 3.0.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        why = std::string("\"") + key + "\" must be a number, not " + Describe(*it);
        return false;
    }
    field = it->get<double>();
    return true;
}

}  // namespace StageJsonFields
