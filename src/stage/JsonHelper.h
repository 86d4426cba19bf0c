#pragma once
// A JSON array of records through a one-field wrapper object: {"items": [ ... ]}. The record type
// reads and writes itself (FromJsonObject, ToJsonObject).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "stage/StageJsonFields.h"

class JsonHelper {
public:
    // Parses `json` as the wrapper and returns its items; false with `why` (what is wrong, and
    // for a bad record its index) when the text is not JSON, has no "items" array, or a record
    // does not read. A wrapper without "items" is an empty list, as a missing key is elsewhere.
    template <class T>
    static bool FromJson(std::string_view json, std::vector<T>& out, std::string& why) {
        out.clear();
        const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
        if (doc.is_discarded()) {
            why = "it is not valid JSON (cut short, or a stray character)";
            return false;
        }
        if (!doc.is_object()) {
            why = "the file must hold one object with an \"items\" array, not " +
                  StageJsonFields::Describe(doc);
            return false;
        }
        const auto items = doc.find("items");
        if (items == doc.end()) return true;
        if (!items->is_array()) {
            why = "\"items\" must be an array, not " + StageJsonFields::Describe(*items);
            return false;
        }
        out.reserve(items->size());
        for (size_t i = 0; i < items->size(); ++i) {
            T record;
            std::string recordWhy;
            if (!T::FromJsonObject((*items)[i], record, recordWhy)) {
                why = "item " + std::to_string(i) + ": " + recordWhy;
                out.clear();
                return false;
            }
            out.push_back(record);
        }
        return true;
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::ordered_json wrapper;
        wrapper["items"] = nlohmann::ordered_json::array();
        for (const T& record : array)
            wrapper["items"].push_back(record.ToJsonObject());
        return prettyPrint ? wrapper.dump(4) : wrapper.dump();
    }
};
