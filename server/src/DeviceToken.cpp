/*
 * Creates device tokens and checks the one a request carries. A token is a player id, a device id
 * and a secret in hex, joined by dots. Authenticate parses it, looks up the device in the player's
 * hash in Redis and compares the stored text with the hash of the secret. Only after a match does
 * it set the context's caller, which the routes read through Who().
 */
#include "DeviceToken.h"

#include <sodium.h>

#include <vector>

#include "Keys.h"

namespace rts {

namespace {

constexpr size_t DeviceTokenPlayerIdBytes = 16;
constexpr size_t DeviceTokenDeviceIdBytes = 8;
constexpr size_t DeviceTokenSecretBytes = 32;

// Upper-case digits are refused, which matches the lower-case output of DeviceTokenHex.
bool DeviceTokenIsHex(std::string_view text, size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// sodium_bin2hex also writes a closing zero byte, so 16 bytes need 33 characters, and the last is
// dropped again.
std::string DeviceTokenHex(const unsigned char* bytes, size_t size) {
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

[[noreturn]] void DeviceTokenRefuse() {
    throw ApiError(http::status::unauthorized, "unauthorized",
                   "A valid device token is needed: Authorization: Bearer <token>.");
}

}  // namespace

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return DeviceTokenHex(buffer.data(), buffer.size());
}

// A given player id is kept, which adds a device to that player; an empty one starts a new player.
// The device id and secret are new in both cases.
DeviceCredentials NewDeviceCredentials(std::string playerId) {
    if (playerId.empty()) playerId = RandomHex(DeviceTokenPlayerIdBytes);
    return {std::move(playerId), RandomHex(DeviceTokenDeviceIdBytes), RandomHex(DeviceTokenSecretBytes)};
}

// No key or salt goes in, so the same secret gives the same text each time, as the comparison in
// Authenticate requires. A different algorithm or length would no longer match hashes already
// stored.
std::string HashSecret(std::string_view secret) {
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    return DeviceTokenHex(hash, sizeof hash);
}

// A valid token has 32, 16 and 64 digits between its two dots, 114 characters in all. A third dot
// would land in the secret and fail the hex check.
std::optional<DeviceCredentials> ParseDeviceToken(std::string_view token) {
    size_t first = token.find('.');
    size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    std::string_view player = token.substr(0, first);
    std::string_view device = token.substr(first + 1, second - first - 1);
    std::string_view secret = token.substr(second + 1);
    if (!DeviceTokenIsHex(player, DeviceTokenPlayerIdBytes * 2) ||
        !DeviceTokenIsHex(device, DeviceTokenDeviceIdBytes * 2) ||
        !DeviceTokenIsHex(secret, DeviceTokenSecretBytes * 2))
        return std::nullopt;
    return DeviceCredentials{std::string(player), std::string(device), std::string(secret)};
}

void Authenticate(RequestContext& context) {
    auto header = context.request[http::field::authorization];
    constexpr std::string_view scheme = "Bearer ";
    if (header.size() <= scheme.size() || std::string_view(header.data(), scheme.size()) != scheme)
        DeviceTokenRefuse();
    auto parsed =
        ParseDeviceToken(std::string_view(header.data() + scheme.size(), header.size() - scheme.size()));
    if (!parsed) DeviceTokenRefuse();
    std::string devicesKey = keys::Devices(parsed->playerId);
    RedisReply stored = context.redis.Checked(devicesKey, {"HGET", devicesKey, parsed->deviceId});
    std::string expected = HashSecret(parsed->secret);
    // An unknown device gives no string and is refused here. The sizes must be compared first
    // because sodium_memcmp reads the same number of bytes from both sides; its running time does
    // not show where they differ.
    if (stored.type != RedisReply::Type::String || stored.str.size() != expected.size() ||
        sodium_memcmp(stored.str.data(), expected.data(), expected.size()) != 0)
        DeviceTokenRefuse();
    context.caller = Caller{parsed->playerId, parsed->deviceId};
}

}  // namespace rts
