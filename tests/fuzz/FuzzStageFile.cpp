// A stage file: any text, read as the game reads a condition file and a car file.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "stage/JsonHelper.h"
#include "stage/KZStageCarData.h"
#include "stage/KZStageConditionData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::vector<KZStageCarData> cars;
    if (!JsonHelper::FromJson(text, cars, why) && why.empty()) __builtin_trap();  // a failure says why
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    KZStageConditionData rules;
    why.clear();
    if (!doc.is_discarded() && !KZStageConditionData::FromJsonObject(doc, rules, why) && why.empty())
        __builtin_trap();
    return 0;
}
