#pragma once
// The cloud key-value store the game mirrors its progress to: 64-bit integers and flags under
// string keys. An absent key reads as 0 or false. Writes are fire-and-forget: the game does not
// learn of a failed cloud write (the player settles differences when loading the cloud copy).
//
// The store also tells the game which keys were changed from outside (another device, or the
// first synchronisation of a new install): TakeChange hands over the newest such report on the
// game's thread. A report lists every key changed from outside since the game last said it had
// handled them (AcknowledgeChanges), so a newer report may replace an older one unread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class CloudChangeReason {
    None = -1,
    ServerChange = 0,
    InitialSync = 1,
    QuotaViolation = 2,
    AccountChange = 3,
    End = 4
};

const char* ToString(CloudChangeReason reason);

struct CloudChange {
    CloudChangeReason reason = CloudChangeReason::None;
    std::vector<std::string> keys;
};

class CloudKeyValueStore {
public:
    virtual ~CloudKeyValueStore() = default;

    virtual int64_t GetLong(std::string_view key) = 0;
    virtual void SetLong(std::string_view key, int64_t value) = 0;
    virtual bool GetBool(std::string_view key) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;

    // Every key the store holds (or has been given this session), in no set order.
    virtual std::vector<std::string> Keys() { return {}; }
    // The newest report of keys changed from outside, when one waits (false otherwise). Cheap
    // when nothing waits: the game asks once a frame.
    virtual bool TakeChange(CloudChange& change) {
        (void)change;
        return false;
    }
    // The game has handled every change reported so far: they are not reported again, not even
    // at the next start.
    virtual void AcknowledgeChanges() {}
    // Asks the store to look for outside changes now.
    virtual void Synchronize() {}
    // Waits up to `seconds` for the writes made so far to reach the store; true when they have.
    virtual bool WaitForWrites(double seconds) {
        (void)seconds;
        return true;
    }
};

}  // namespace rt
