#pragma once
// The cloud key-value store the game mirrors its progress to: 64-bit integers and flags under
// string keys. An absent key reads as 0 or false. Writes are fire-and-forget: the game does not
// learn of a failed cloud write (the player settles differences when loading the cloud copy).
#include <cstdint>
#include <string_view>

namespace rt {

class CloudKeyValueStore {
public:
    virtual ~CloudKeyValueStore() = default;

    virtual int64_t GetLong(std::string_view key) = 0;
    virtual void SetLong(std::string_view key, int64_t value) = 0;
    virtual bool GetBool(std::string_view key) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
};

}  // namespace rt
