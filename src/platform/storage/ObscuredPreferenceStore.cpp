/*
 * Encrypts ints and short texts under names and hands the sealed bytes to the plain preference
 * store, which does the actual reading and writing. One of the Configure calls has to succeed
 * first, as sealing and opening both refuse to work until configured_ is set. Ints have a second
 * home, the sessionOnly_ map: a key listed there is read and written in memory alone, and both the
 * int setter and getter look there before anything else. Texts have no such fallback and simply
 * fail.
 */
#include "platform/storage/ObscuredPreferenceStore.h"

#include <sodium.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace rt {

// sodium_memzero is used because a plain memset on memory about to die may be optimised away,
// leaving the key behind.
ObscuredPreferenceStore::~ObscuredPreferenceStore() {
    sodium_memzero(key_.data(), key_.size());
}

// The old key is dropped before the new one is looked at, so a failed call leaves the store
// unconfigured even if an earlier call had succeeded. Entries already in sessionOnly_ stay there
// after a success, so those keys go on living in memory.
bool ObscuredPreferenceStore::Configure(std::string_view base64Key, std::string_view origin) {
    configured_ = false;
    sodium_memzero(key_.data(), key_.size());
    // A repeated start returns 1, which is fine; only a negative result is a failure.
    if (sodium_init() < 0) {
        Log::Error(
            "obscured preference store: the sealing library cannot start; obscured values are kept in "
            "memory only this session");
        return false;
    }
    size_t decoded = 0;
    const char* end = nullptr;
    const int rc = sodium_base642bin(key_.data(), key_.size(), base64Key.data(), base64Key.size(), nullptr,
                                     &decoded, &end, sodium_base64_VARIANT_ORIGINAL);
    // All three tests are needed. Because `end` is passed, decoding stops quietly at the first
    // foreign character: 44 good characters plus a newline give rc 0 and 32 bytes, and only `end`,
    // one short of the text's end, shows the extra. A key that is too short shows in `decoded`,
    // one that is too long in rc.
    if (rc != 0 || decoded != KeyBytes || end != base64Key.data() + base64Key.size()) {
        // A failed decode may already have written part of the key.
        sodium_memzero(key_.data(), key_.size());
        Log::Error(
            "settings \"" + std::string(origin) + "\": key \"" + KeySetting +
            "\" must be 32 bytes in standard base64 (44 characters); obscured values (the coin balance) "
            "cannot be read or saved this session, and those on disk are left as they are");
        return false;
    }
    configured_ = true;
    return true;
}

bool ObscuredPreferenceStore::ConfigureFromSettings() {
    const Settings& settings = Settings::Current();
    if (!settings.Has(KeySetting)) {
        configured_ = false;
        Log::Error("settings \"" + settings.Origin() + "\": key \"" + KeySetting +
                   "\" is missing (32 bytes in standard base64 expected); obscured values (the coin balance) "
                   "cannot be read or saved this session, and those on disk are left as they are");
        return false;
    }
    return Configure(settings.String(KeySetting), settings.Origin());
}

// Fills 45 bytes: the format at 0, the nonce at 1 to 24, the encrypted value at 25 to 28 and the
// tag at 29 to 44.
bool ObscuredPreferenceStore::Seal(std::string_view key, int32_t value,
                                   std::span<uint8_t, SealedBytes> out) const {
    if (!configured_) return false;
    out[0] = SealFormat;
    uint8_t* nonce = out.data() + 1;
    // A nonce must not repeat under one key; 24 random bytes make that safe to assume without
    // keeping a counter.
    randombytes_buf(nonce, NonceBytes);
    // Goes through unsigned so that negative values split into bytes predictably: -2 becomes
    // 0xFFFFFFFE, stored as FE FF FF FF, and Unseal puts it back together the same way.
    const auto bits = static_cast<uint32_t>(value);
    const uint8_t plain[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + 1 + NonceBytes, &written, plain, sizeof plain,
                                               reinterpret_cast<const uint8_t*>(key.data()), key.size(),
                                               nullptr, nonce, key_.data());
    return written == sizeof plain + TagBytes;
}

// Gives nothing for every kind of failure and logs none of them; GetInt does the reporting. The
// size is tested before the format byte, so an empty span is never indexed.
std::optional<int32_t> ObscuredPreferenceStore::Unseal(std::string_view key,
                                                       std::span<const uint8_t> sealed) const {
    if (!configured_ || sealed.size() != SealedBytes || sealed[0] != SealFormat) return std::nullopt;
    uint8_t plain[4];
    unsigned long long read = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            plain, &read, nullptr, sealed.data() + 1 + NonceBytes, sizeof plain + TagBytes,
            reinterpret_cast<const uint8_t*>(key.data()), key.size(), sealed.data() + 1, key_.data()) != 0 ||
        read != sizeof plain) {
        return std::nullopt;
    }
    const uint32_t bits = static_cast<uint32_t>(plain[0]) | static_cast<uint32_t>(plain[1]) << 8 |
                          static_cast<uint32_t>(plain[2]) << 16 | static_cast<uint32_t>(plain[3]) << 24;
    return static_cast<int32_t>(bits);
}

void ObscuredPreferenceStore::SetInt(std::string_view key, int32_t value) {
    SetIntWithPlain(key, value, {}, {});
}

// An empty `plainKey` means there is no plain string to write, which is how SetInt uses this.
// Whichever way the sealed value goes, a given plain string is still written.
void ObscuredPreferenceStore::SetIntWithPlain(std::string_view key, int32_t value, std::string_view plainKey,
                                              std::string_view plainText) {
    const bool withPlain = !plainKey.empty();
    // Looked up before configured_ is tested, so a key held in memory stays there even when the
    // store has a working key.
    auto kept = sessionOnly_.find(key);
    if (kept != sessionOnly_.end()) {
        // A value on disk that does not open now: it stays there for a start with the right key.
        kept->second = value;
        if (withPlain) plain_.SetString(plainKey, plainText);
        return;
    }
    if (!configured_) {
        // Said once per store, not once per key.
        if (!reportedUnsaved_) {
            Log::Error("\"" + plain_.Path() + "\": obscured key \"" + std::string(key) +
                       "\" is kept in memory only: the store has no usable key (setting \"" + KeySetting +
                       "\")");
            reportedUnsaved_ = true;
        }
        auto it = sessionOnly_.find(key);
        if (it == sessionOnly_.end()) {
            sessionOnly_.emplace(std::string(key), value);
        } else {
            it->second = value;
        }
        if (withPlain) plain_.SetString(plainKey, plainText);
        return;
    }
    std::array<uint8_t, SealedBytes> sealed;
    if (!Seal(key, value, sealed)) {
        if (withPlain) plain_.SetString(plainKey, plainText);
    } else if (withPlain) {
        plain_.WriteWithSealed(plainKey, plainText, key, sealed);
    } else {
        plain_.WriteSealed(key, sealed);
    }
}

// Without a usable key the default is returned but not remembered, so a later call may pass
// another one.
int32_t ObscuredPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    if (auto it = sessionOnly_.find(key); it != sessionOnly_.end()) return it->second;
    if (!configured_) return defaultValue;
    std::array<uint8_t, SealedBytes> sealed;
    // A negative result is taken as no entry, anything else as the stored length, which must be
    // exactly SealedBytes.
    const int stored = plain_.ReadSealed(key, sealed);
    if (stored < 0) return defaultValue;
    const std::optional<int32_t> value =
        stored == static_cast<int>(SealedBytes) ? Unseal(key, sealed) : std::optional<int32_t>();
    if (!value) {
        Log::Error(
            "\"" + plain_.Path() + "\": the sealed value of key \"" + std::string(key) +
            "\" cannot be opened (damaged, edited, or sealed with another key); it is left on disk as it "
            "is, and this session starts from the default and keeps its changes in memory only");
        // This entry sends later SetInt calls for the key down the memory path. With a default of
        // 0, a following SetInt of 40 reads back as 40 while the bytes on disk stay untouched. It
        // also keeps the error to one line per key, as the next read ends at the map.
        sessionOnly_.emplace(std::string(key), defaultValue);
        return defaultValue;
    }
    return *value;
}

// An empty text is allowed and seals to 41 bytes; the longest takes 1065.
bool ObscuredPreferenceStore::SetText(std::string_view key, std::string_view text) {
    if (!configured_ || text.size() > MaxTextBytes) return false;
    std::vector<uint8_t> sealed(1 + NonceBytes + text.size() + TagBytes);
    sealed[0] = TextSealFormat;
    uint8_t* nonce = sealed.data() + 1;
    randombytes_buf(nonce, NonceBytes);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data() + 1 + NonceBytes, &written, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
        reinterpret_cast<const uint8_t*>(key.data()), key.size(), nullptr, nonce, key_.data());
    if (written != text.size() + TagBytes) return false;
    return plain_.WriteSealed(key, sealed);
}

std::optional<std::string> ObscuredPreferenceStore::GetText(std::string_view key) {
    if (!configured_) return std::nullopt;
    std::vector<uint8_t> sealed(1 + NonceBytes + MaxTextBytes + TagBytes);
    const int stored = plain_.ReadSealed(key, sealed);
    if (stored < 0) return std::nullopt;
    // The lower bound keeps the subtractions below from wrapping around. A sealed int, at 45
    // bytes, would pass both length tests and is turned away by its format byte.
    if (static_cast<size_t>(stored) > sealed.size() ||
        static_cast<size_t>(stored) < 1 + NonceBytes + TagBytes || sealed[0] != TextSealFormat) {
        Log::Error("\"" + plain_.Path() + "\": the sealed text of key \"" + std::string(key) +
                   "\" is not one the game wrote; it is left on disk as it is");
        return std::nullopt;
    }
    // For a stored length of 44 this is 19, the text and its tag, which leaves 3 characters of
    // text.
    const size_t cipherBytes = static_cast<size_t>(stored) - 1 - NonceBytes;
    std::string text(cipherBytes - TagBytes, '\0');
    unsigned long long read = 0;
    // Unlike GetInt, a failure here is not remembered: each call logs it again, and a later
    // SetText still goes to the store.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<uint8_t*>(text.data()), &read, nullptr,
                                                   sealed.data() + 1 + NonceBytes, cipherBytes,
                                                   reinterpret_cast<const uint8_t*>(key.data()), key.size(),
                                                   sealed.data() + 1, key_.data()) != 0) {
        Log::Error("\"" + plain_.Path() + "\": the sealed text of key \"" + std::string(key) +
                   "\" cannot be opened (damaged, edited, or sealed with another key)");
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(read));
    return text;
}

// The map is emptied too, or GetInt would go on returning the old values from memory. This needs
// no usable key, and the key itself stays configured.
void ObscuredPreferenceStore::DeleteAll() {
    sessionOnly_.clear();
    plain_.DeleteAllSealed();
}

}  // namespace rt
