// The preference store and the sealed values in it: any bytes on disk, every key read plain
// and unsealed.
#include <string>
#include <vector>

#include "FuzzStoreFile.h"
#include "platform/storage/ObscuredPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzStoreFile file("Preferences.db");
    rt::PreferenceStore preferences(file.Write(data, size));
    preferences.Open();
    rt::ObscuredPreferenceStore obscured(preferences);
    // A key for fuzzing only.
    obscured.Configure("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=", "fuzz");

    std::vector<std::string> keys;
    preferences.ForEach([&](std::string_view key, std::string_view, int64_t, std::string_view, bool) {
        keys.emplace_back(key);
    });
    for (const std::string& key : keys) {
        preferences.HasKey(key);
        preferences.GetInt(key, 0);
        preferences.GetString(key);
    }
    keys.clear();
    preferences.ForEachSealed([&](std::string_view key, std::span<const uint8_t> bytes) {
        keys.emplace_back(key);
        obscured.Unseal(key, bytes);
    });
    for (const std::string& key : keys)
        obscured.GetInt(key, 0);

    // Raw bytes as a sealed value, too.
    obscured.Unseal("coin", std::span<const uint8_t>(data, size));

    obscured.SetInt("coin", 7);
    if (obscured.GetInt("coin", 0) != 7) abort();
    preferences.Save();
    return 0;
}
