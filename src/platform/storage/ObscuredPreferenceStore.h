#pragma once
// The obscured preference store: int values sealed with a secret key, kept in the sealed table
// of the plain preference store so that both are flushed by one Save().
//
// The key is the setting "obscuredStoreKey": 32 random bytes written in standard base64 with
// padding (44 characters; `head -c 32 /dev/urandom | base64` makes one). It never appears in
// code or in log lines.
//
// Sealed value (format 1): 1 byte format (1), 24 bytes nonce, then the 4-byte little-endian
// value encrypted and authenticated with XChaCha20-Poly1305 (16-byte tag), the entry's key name
// being the associated data: a value copied under another key, edited, or sealed with another
// key does not open, and reads as the caller's default with an error line.
//
// Without a usable key (missing or malformed setting) nothing sealed on disk is read or
// overwritten: values set in this session are kept in memory only, so the ones on disk come back
// once the setting is fixed. The same holds for one value that does not open (sealed with
// another key, or damaged): it is never overwritten, and its key lives in memory this session.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/PreferenceStore.h"

namespace rt {

class ObscuredPreferenceStore {
public:
    static constexpr const char* KeySetting = "obscuredStoreKey";
    static constexpr size_t KeyBytes = 32;
    static constexpr uint8_t SealFormat = 1;
    static constexpr size_t NonceBytes = 24;
    static constexpr size_t TagBytes = 16;
    static constexpr size_t SealedBytes = 1 + NonceBytes + sizeof(int32_t) + TagBytes;

    explicit ObscuredPreferenceStore(PreferenceStore& plain) : plain_(plain) {}
    ~ObscuredPreferenceStore();
    ObscuredPreferenceStore(const ObscuredPreferenceStore&) = delete;
    ObscuredPreferenceStore& operator=(const ObscuredPreferenceStore&) = delete;

    // Takes the key from its base64 text. A malformed key gives one error line naming `origin`
    // and the setting (never the text) and leaves the store unconfigured.
    bool Configure(std::string_view base64Key, std::string_view origin);
    // The same, from the settings in force.
    bool ConfigureFromSettings();
    bool IsConfigured() const { return configured_; }

    void SetInt(std::string_view key, int32_t value);
    // The value and a plain string of the preference store in one transaction. Where the value
    // is kept in memory only (see above), the string is written alone.
    void SetIntWithPlain(std::string_view key, int32_t value, std::string_view plainKey,
                         std::string_view plainText);
    int32_t GetInt(std::string_view key, int32_t defaultValue);
    // Flushes the preference store that holds the sealed values.
    bool Save() { return plain_.Save(); }
    void DeleteAll();

    // The sealing itself (also used to show and to fuzz stored values).
    bool Seal(std::string_view key, int32_t value, std::span<uint8_t, SealedBytes> out) const;
    std::optional<int32_t> Unseal(std::string_view key, std::span<const uint8_t> sealed) const;

    // Texts (the online service's device token), sealed the same way in format TextSealFormat:
    // 1 byte format, the nonce, then the text encrypted and authenticated. At most MaxTextBytes.
    // Without a usable key a text is not stored at all (false), so nothing secret is ever kept
    // in the clear; a text that does not open reads as nothing.
    static constexpr uint8_t TextSealFormat = 2;
    static constexpr size_t MaxTextBytes = 1024;
    bool SetText(std::string_view key, std::string_view text);
    std::optional<std::string> GetText(std::string_view key);

private:
    PreferenceStore& plain_;
    std::array<uint8_t, KeyBytes> key_{};
    bool configured_ = false;
    bool reportedUnsaved_ = false;
    std::map<std::string, int32_t, std::less<>> sessionOnly_;
};

}  // namespace rt
