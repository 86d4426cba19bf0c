#pragma once
// A device's bearer token: "<playerId>.<deviceId>.<secret>" in lower-case hex (32, 16 and 64
// digits). The ids say where to look; the secret proves the device. Redis keeps only a hash of
// the secret, so a copy of the database lets nobody act as a player.
#include <optional>
#include <string>
#include <string_view>

#include "ApiTypes.h"

namespace rts {

struct DeviceCredentials {
    std::string playerId;
    std::string deviceId;
    std::string secret;
    std::string Token() const { return playerId + "." + deviceId + "." + secret; }
};

// Random hex of `bytes` bytes (libsodium's generator).
std::string RandomHex(size_t bytes);
DeviceCredentials NewDeviceCredentials(std::string playerId);
std::string HashSecret(std::string_view secret);
// The parts of a well-formed token; nothing when it is not one.
std::optional<DeviceCredentials> ParseDeviceToken(std::string_view token);

// Sets context.caller from the Authorization header, or throws ApiError 401.
void Authenticate(RequestContext& context);

}  // namespace rts
