// The save file as the game opens it: any bytes on disk, then every key read as every type.
#include <string>
#include <vector>

#include "FuzzStoreFile.h"
#include "data/KZLeaderboardUserData.h"
#include "platform/storage/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzStoreFile file("SaveData.es3");
    rt::SaveFile save(file.Write(data, size));
    save.Open();
    std::vector<std::string> keys;
    save.ForEach([&](std::string_view key, std::string_view, const nlohmann::json& value) {
        keys.emplace_back(key);
        (void)value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    for (const std::string& key : keys) {
        save.HasKey(key);
        save.GetBool(key, false);
        save.GetInt(key, 0);
        save.GetLong(key, 0);
        save.GetString(key, "");
        save.FindString(key);
        if (auto record = save.GetRecord(key)) {
            std::string why;
            KZLeaderboardUserData::FromJson(*record, why);
        }
    }
    // The store must still take writes after whatever it was given.
    save.SetInt("playCountAllTime", 1);
    if (save.GetInt("playCountAllTime", 0) != 1) abort();
    return 0;
}
