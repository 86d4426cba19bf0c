#pragma once
// The cloud store on road-trot-server: the player's keys with a version each, shared by every
// device linked to the player.
//
// - Reads come from memory: the copy kept in OnlineCloud.json in the data folder (so a game
//   started offline has the values it last knew), then the server's copy once it answers.
// - A write (allocation-free, from any frame) bumps the key's version and marks it to send; the
//   network thread sends the marked keys in one put (at most 64 keys) shortly after, and keeps
//   the newest value of each key in the file until the server took it, across restarts.
// - The server takes a key only with a newer version than its own. A refused key comes back with
//   the stored entry: another device wrote it, so its value replaces this device's and the key is
//   reported as changed from outside (the cloud chooser then offers both copies).
// - The change feed is long-polled (25 s a request); another device's change is heard within a
//   fraction of a second, the whole copy read again, and the changed keys reported.
// - At the first contact of an install (or after a link) every key the server holds for the
//   player that differs from this copy is reported with the reason InitialSync.
// Reports not yet acknowledged are kept in the file and made again at the next start.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/CloudKeyValueStore.h"
#include "platform/services/online/OnlineQueueFile.h"
#include "platform/services/online/OnlineSession.h"

namespace rt {

class ServerCloudKeyValueStore final : public CloudKeyValueStore, public OnlineSession::Part {
public:
    static constexpr const char* FileName = "OnlineCloud.json";
    static constexpr size_t MaxKeys = 512;  // the server's limit a player
    static constexpr size_t MaxKeyBytes = 64;
    static constexpr size_t MaxKeysAPut = 64;
    static constexpr int ChangeFeedWaitSeconds = 25;
    // At quit, how long the last writes may take while the server answers.
    static constexpr double QuitWaitSeconds = 1.5;

    // Adds itself to `session` (before the session starts).
    explicit ServerCloudKeyValueStore(OnlineSession& session);
    ~ServerCloudKeyValueStore() override;

    int64_t GetLong(std::string_view key) override;
    void SetLong(std::string_view key, int64_t value) override;
    bool GetBool(std::string_view key) override;
    void SetBool(std::string_view key, bool value) override;
    std::vector<std::string> Keys() override;
    bool TakeChange(CloudChange& change) override;
    void AcknowledgeChanges() override;
    void Synchronize() override;
    bool WaitForWrites(double seconds) override;

    // At quit, before the session stops: waits up to QuitWaitSeconds for the writes while the
    // server answers (at once when offline: they wait in the file).
    void FlushBeforeQuit();
    // Keys written here and not yet taken by the server (tests, the driver).
    size_t UnsentCount() const;
    bool HasServerCopy() const;

    void Pump() override;
    void OnAccountChanged() override;

private:
    struct Slot {
        char key[MaxKeyBytes + 1] = {};
        uint8_t keyLength = 0;
        bool isBool = false;
        bool dirty = false;
        int64_t value = 0;
        int64_t version = 0;
        int64_t sentVersion = -1;  // the version of the put in flight; -1: none
        std::string_view Key() const { return {key, keyLength}; }
    };

    Slot* FindSlot(std::string_view key);
    Slot* FindOrAddSlot(std::string_view key);
    bool Find(std::string_view key, bool isBool, int64_t& value);
    void Write(std::string_view key, bool isBool, int64_t value);
    void Load();
    void Persist();
    void PersistSoon();
    // Network thread, under mutex_: takes a server entry; true when it changed what this device had.
    bool TakeEntryLocked(std::string_view key, const nlohmann::json& entry, bool report, bool initial);
    void ReportLocked(std::string_view key, CloudChangeReason reason);
    void ReadAll();
    void SendPut();
    void PollFeed();

    OnlineSession& session_;
    OnlineQueueFile file_;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    CloudChange report_;
    std::atomic<bool> changeWaiting_{false};
    bool synced_ = false;  // the server's copy was read once for this player
    std::atomic<int64_t> unsent_{0};
    std::string cursor_;
    bool keyLimitSaid_ = false;

    // Network thread.
    bool readAllWanted_ = true;
    bool readAllInFlight_ = false;
    bool putInFlight_ = false;
    bool putScheduled_ = false;
    bool feedInFlight_ = false;
    bool persistScheduled_ = false;
    uint64_t accountGeneration_ = 0;
};

}  // namespace rt
