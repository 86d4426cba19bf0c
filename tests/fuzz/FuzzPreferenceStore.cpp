// The preference store and the sealed values in it: any bytes on disk, every key read plain
// and unsealed.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzStoreFile.h"
#include "platform/storage/ObscuredPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"

namespace {
// The seals' nonces from a fixed sequence in place of the system's random source, so that the
// same inputs take the same paths on every run (the CI runs are repeatable).
uint64_t fuzzRandomState = 0x9E3779B97F4A7C15ull;
uint32_t FuzzRandom() {
    fuzzRandomState ^= fuzzRandomState << 13;
    fuzzRandomState ^= fuzzRandomState >> 7;
    fuzzRandomState ^= fuzzRandomState << 17;
    return static_cast<uint32_t>(fuzzRandomState >> 32);
}
void FuzzRandomBuffer(void* const buffer, const size_t size) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(FuzzRandom());
}
const char* FuzzRandomName() {
    return "fuzz";
}
randombytes_implementation fuzzRandom = {FuzzRandomName, FuzzRandom,       nullptr,
                                         nullptr,        FuzzRandomBuffer, nullptr};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    randombytes_set_implementation(&fuzzRandom);
    return 0;
}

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
