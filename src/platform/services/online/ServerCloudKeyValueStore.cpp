/*
 * Keeps the player's cloud keys, whole numbers and booleans, in memory with a copy on disk, and
 * matches them with the server by version number. A write raises its slot's version and marks it
 * dirty; on the network thread Pump first gets a feed cursor, then reads the whole copy, then
 * sends dirty slots and keeps a change feed open. Server values enter through TakeEntryLocked,
 * which gathers changes in report_ for the game to take and acknowledge. mutex_ guards the slots,
 * the report and synced_, while the in-flight and scheduled flags stay on the network thread.
 */
#include "platform/services/online/ServerCloudKeyValueStore.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/storage/DataDirectory.h"

namespace rt {

namespace {

// Writes made in one burst (the mirror writes several keys in one frame) go in one put.
constexpr double ServerCloudPutDelaySeconds = 0.2;
// The copy on disk follows the writes at most this often (and at the end).
constexpr double ServerCloudPersistDelaySeconds = 1.0;

bool ServerCloudKeyIsValid(std::string_view key) {
    if (key.empty() || key.size() > ServerCloudKeyValueStore::MaxKeyBytes) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

ServerCloudKeyValueStore::ServerCloudKeyValueStore(OnlineSession& session)
    : session_(session), file_(DataDirectory::Join(session.DataDirectory(), FileName)) {
    // Room for MaxKeys slots is made once and FindOrAddSlot does not go past it, so adding a key
    // never moves the slots.
    slots_.reserve(MaxKeys);
    report_.keys.reserve(MaxKeys);
    Load();
    session_.AddPart(this);
}

void ServerCloudKeyValueStore::FlushBeforeQuit() {
    // The last writes go while the server answers; offline they wait in the file.
    if (unsent_.load() > 0 && session_.Account().connected) {
        session_.Wake();
        WaitForWrites(QuitWaitSeconds);
    }
}

ServerCloudKeyValueStore::~ServerCloudKeyValueStore() {
    // With the network thread stopped no answer can change the slots any more, so the copy written
    // next is the final state. The session must still exist here, as Persist uses it.
    session_.Stop();
    Persist();
}

ServerCloudKeyValueStore::Slot* ServerCloudKeyValueStore::FindSlot(std::string_view key) {
    for (Slot& slot : slots_)
        if (slot.Key() == key) return &slot;
    return nullptr;
}

// Gives null for a key that is not valid or when MaxKeys slots are taken. The caller holds mutex_,
// except in Load, which runs before the session knows this part.
ServerCloudKeyValueStore::Slot* ServerCloudKeyValueStore::FindOrAddSlot(std::string_view key) {
    if (Slot* slot = FindSlot(key)) return slot;
    if (slots_.size() >= MaxKeys || !ServerCloudKeyIsValid(key)) return nullptr;
    Slot& slot = slots_.emplace_back();
    std::memcpy(slot.key, key.data(), key.size());
    slot.keyLength = static_cast<uint8_t>(key.size());
    return &slot;
}

// A key read as the other type counts as missing: GetLong gives 0, not 1, for a key last written
// by SetBool with true.
bool ServerCloudKeyValueStore::Find(std::string_view key, bool isBool, int64_t& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Slot* slot = FindSlot(key);
    if (slot == nullptr || slot->isBool != isBool) return false;
    value = slot->value;
    return true;
}

int64_t ServerCloudKeyValueStore::GetLong(std::string_view key) {
    int64_t value = 0;
    return Find(key, false, value) ? value : 0;
}

bool ServerCloudKeyValueStore::GetBool(std::string_view key) {
    int64_t value = 0;
    return Find(key, true, value) && value != 0;
}

void ServerCloudKeyValueStore::SetLong(std::string_view key, int64_t value) {
    Write(key, false, value);
}

void ServerCloudKeyValueStore::SetBool(std::string_view key, bool value) {
    Write(key, true, value ? 1 : 0);
}

void ServerCloudKeyValueStore::Write(std::string_view key, bool isBool, int64_t value) {
    bool refused = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot* slot = FindOrAddSlot(key);
        if (slot == nullptr) {
            refused = !keyLimitSaid_;
            keyLimitSaid_ = true;
        } else if (slot->value != value || slot->isBool != isBool || slot->version == 0) {
            // unsent_ counts dirty slots, not writes: three writes to one key before a put add 1.
            // The test for version 0 above lets the first write of a new key through even when it
            // equals the value the slot starts with.
            if (!slot->dirty) unsent_.fetch_add(1);
            slot->value = value;
            slot->isBool = isBool;
            ++slot->version;
            slot->dirty = true;
        }
    }
    if (refused) {
        // Said once a session (and never from a play frame again).
        Log::Error("online cloud: key \"" + std::string(key) +
                   "\" is not kept: keys are 1 to 64 letters, digits and _, at most 512 of them");
        return;
    }
    session_.Wake();
}

std::vector<std::string> ServerCloudKeyValueStore::Keys() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(slots_.size());
    for (const Slot& slot : slots_)
        keys.emplace_back(slot.Key());
    return keys;
}

// The flag is tested before the lock, so a call with nothing to report costs one atomic load. The
// report is copied, not cleared: until AcknowledgeChanges it stays in report_ and goes into the
// file, from which Load offers it again after a restart.
bool ServerCloudKeyValueStore::TakeChange(CloudChange& change) {
    if (!changeWaiting_.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    change = report_;
    changeWaiting_.store(false, std::memory_order_release);
    return true;
}

void ServerCloudKeyValueStore::AcknowledgeChanges() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        report_.keys.clear();
        report_.reason = CloudChangeReason::None;
        changeWaiting_.store(false);
    }
    PersistSoon();
}

void ServerCloudKeyValueStore::Synchronize() {
    session_.Http().After(0.0, [this] {
        readAllWanted_ = true;
        session_.Wake();
    });
}

// Blocks the caller, looking every 10 ms. It must not run on the network thread, where the answers
// that lower unsent_ arrive. True means that nothing waits any more, which includes writes the
// server refused for good.
bool ServerCloudKeyValueStore::WaitForWrites(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (unsent_.load() > 0) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

size_t ServerCloudKeyValueStore::UnsentCount() const {
    return static_cast<size_t>(std::max<int64_t>(0, unsent_.load()));
}

bool ServerCloudKeyValueStore::HasServerCopy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return synced_;
}

// Call with mutex_ held. A key is listed once however often it changes, since the report names
// keys and not values.
void ServerCloudKeyValueStore::ReportLocked(std::string_view key, CloudChangeReason reason) {
    if (std::find(report_.keys.begin(), report_.keys.end(), key) == report_.keys.end())
        report_.keys.emplace_back(key);
    // A report that mixes both says the first contact's reason until it is acknowledged.
    if (report_.reason == CloudChangeReason::None || reason == CloudChangeReason::InitialSync)
        report_.reason = reason;
    changeWaiting_.store(true, std::memory_order_release);
}

void ServerCloudKeyValueStore::Load() {
    std::string why;
    const nlohmann::json content = file_.Read(why);
    if (!why.empty())
        Log::Error("online cloud: \"" + file_.Path() + "\" cannot be read (" + why +
                   "); the copy starts empty and is read from the server again");
    const OnlineSession::AccountView account = session_.Account();
    // A copy of another player (or made before this device had an account) is read again.
    const bool samePlayer = OnlineJsonText(content, "playerId") == account.playerId;
    synced_ = samePlayer && OnlineJsonFlag(content, "synced", false);
    const nlohmann::json& keys =
        content.contains("keys") && content["keys"].is_object() ? content["keys"] : nlohmann::json::object();
    int64_t unsent = 0;
    // An entry without a value is skipped, and a value that is neither a boolean nor a whole
    // number loads as 0. Dirty marks come back too, so writes left over from an earlier run still
    // get sent.
    for (const auto& [key, entry] : keys.items()) {
        if (!entry.is_object() || !entry.contains("value")) continue;
        Slot* slot = FindOrAddSlot(key);
        if (slot == nullptr) continue;
        const nlohmann::json& value = entry["value"];
        slot->isBool = value.is_boolean();
        slot->value = value.is_boolean() ? (value.get<bool>() ? 1 : 0)
                                         : (value.is_number_integer() ? value.get<int64_t>() : 0);
        slot->version = OnlineJsonInt(entry, "version", 0);
        slot->dirty = OnlineJsonFlag(entry, "dirty", false);
        if (slot->dirty) ++unsent;
    }
    unsent_.store(unsent);
    if (samePlayer && content.contains("unreported") && content["unreported"].is_array()) {
        for (const auto& key : content["unreported"])
            if (key.is_string()) ReportLocked(key.get<std::string>(), CloudChangeReason::ServerChange);
        if (OnlineJsonFlag(content, "unreportedInitial", false) && !report_.keys.empty())
            report_.reason = CloudChangeReason::InitialSync;
    }
    cursor_ = samePlayer ? OnlineJsonText(content, "cursor") : std::string();
}

// Takes mutex_ itself, so it must not be called with it held. The lock covers only the building of
// the JSON; the file is written after it, so the game's reads and writes do not wait for the disk.
void ServerCloudKeyValueStore::Persist() {
    nlohmann::json content = nlohmann::json::object();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        content["playerId"] = session_.Account().playerId;
        content["synced"] = synced_;
        content["cursor"] = cursor_;
        nlohmann::json keys = nlohmann::json::object();
        for (const Slot& slot : slots_) {
            nlohmann::json value = slot.isBool ? nlohmann::json(slot.value != 0) : nlohmann::json(slot.value);
            keys[std::string(slot.Key())] = {
                {"value", value}, {"version", slot.version}, {"dirty", slot.dirty}};
        }
        content["keys"] = std::move(keys);
        content["unreported"] = report_.keys;
        content["unreportedInitial"] = report_.reason == CloudChangeReason::InitialSync;
    }
    std::string why;
    if (!file_.Write(content, why))
        session_.Say(LogLevel::Error, "online cloud: \"" + file_.Path() + "\" cannot be written (" + why +
                                          "); what waits for the server is kept in memory and tried again");
}

void ServerCloudKeyValueStore::PersistSoon() {
    // The outer task moves to the network thread, where persistScheduled_ is kept; the inner one
    // waits. Calls that come during the wait return early, and their writes are still included
    // because Persist reads the slots only when the wait ends.
    session_.Http().After(0.0, [this] {
        if (persistScheduled_) return;
        persistScheduled_ = true;
        session_.Http().After(ServerCloudPersistDelaySeconds, [this] {
            persistScheduled_ = false;
            Persist();
        });
    });
}

// Raising accountGeneration_ makes the answers to requests already out be thrown away. A waiting
// write offered at version 1 gives way in TakeEntryLocked to a stored version of 2 or more.
void ServerCloudKeyValueStore::OnAccountChanged() {
    std::lock_guard<std::mutex> lock(mutex_);
    synced_ = false;
    cursor_.clear();
    readAllWanted_ = true;
    ++accountGeneration_;
    // The versions were this device's player's; the new player's copy decides (a key this
    // device wrote and did not send yet is still offered, at version 1).
    for (Slot& slot : slots_) {
        slot.version = slot.dirty ? 1 : 0;
        slot.sentVersion = -1;
    }
}

// A call takes the first step still due, and a successful answer calls Pump again to reach the
// next: cursor, whole copy, then put and feed side by side. The in-flight flags make extra calls
// harmless.
void ServerCloudKeyValueStore::Pump() {
    if (unsent_.load() > 0 || changeWaiting_.load()) PersistSoon();
    std::string cursor;
    bool synced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cursor = cursor_;
        synced = synced_;
    }
    // The feed's cursor comes before the copy, so that no change falls between the two.
    if (cursor.empty()) {
        PollFeed();
        return;
    }
    if (readAllWanted_ || !synced) {
        ReadAll();
        return;
    }
    // Reached only once the whole copy has been read, so the versions sent have already been set
    // against those the server holds.
    if (unsent_.load() > 0 && !putInFlight_ && !putScheduled_) {
        putScheduled_ = true;
        session_.Http().After(ServerCloudPutDelaySeconds, [this] {
            putScheduled_ = false;
            if (session_.Ready()) SendPut();
        });
    }
    PollFeed();
}

// Call with mutex_ held. The entry is taken only if its version is above the slot's: with 5 here,
// a 5 from the server is ignored and a 6 is taken, even over a write not sent yet. At version 0 on
// both sides it is taken as well. Returns whether the value or type changed, which can be true
// without a report.
bool ServerCloudKeyValueStore::TakeEntryLocked(std::string_view key, const nlohmann::json& entry, bool report,
                                               bool initial) {
    if (!entry.is_object() || !entry.contains("value")) return false;
    const nlohmann::json& value = entry["value"];
    if (!value.is_boolean() && !value.is_number_integer()) return false;
    const int64_t version = OnlineJsonInt(entry, "version", 0);
    const bool isBool = value.is_boolean();
    const int64_t number = isBool ? (value.get<bool>() ? 1 : 0) : value.get<int64_t>();
    Slot* slot = FindOrAddSlot(key);
    if (slot == nullptr) return false;
    // What this device has (or is sending) is as new or newer.
    if (slot->version >= version && !(slot->version == 0 && version == 0)) return false;
    const bool differs = slot->value != number || slot->isBool != isBool;
    const bool wasNew = slot->version == 0 && !slot->dirty;
    if (slot->dirty) unsent_.fetch_sub(1);
    slot->value = number;
    slot->isBool = isBool;
    slot->version = version;
    slot->dirty = false;
    // This device's own write coming back is taken silently. On the first read a key not known
    // here is reported even if its value equals the slot's starting value, so a stored 0 is
    // announced too.
    const bool mine = OnlineJsonText(entry, "device") == session_.DeviceIdOnNetwork();
    if (report && !mine && (differs || (initial && wasNew)))
        ReportLocked(key, initial ? CloudChangeReason::InitialSync : CloudChangeReason::ServerChange);
    return differs;
}

// readAllWanted_ is cleared before the call, so a wish for another read that comes while this one
// is out survives and is met by the Pump at the end.
void ServerCloudKeyValueStore::ReadAll() {
    if (readAllInFlight_) return;
    readAllInFlight_ = true;
    readAllWanted_ = false;
    const uint64_t generation = accountGeneration_;
    session_.Call("GET", "/v1/cloud", nullptr,
                  [this, generation](const HttpResponse& response, const nlohmann::json& body) {
                      readAllInFlight_ = false;
                      if (generation != accountGeneration_) return;
                      if (response.status != 200 || !body.is_object() || !body.contains("keys") ||
                          !body["keys"].is_object()) {
                          readAllWanted_ = true;
                          if (response.status != 0 && response.status < 500 && response.status != 401)
                              session_.Say(LogLevel::Error,
                                           "online cloud: the server's copy cannot be read (" +
                                               OnlineSession::Reason(response, body) + ")");
                          return;
                      }
                      {
                          std::lock_guard<std::mutex> lock(mutex_);
                          // Read before the loop, because synced_ turns true after it: only the
                          // first complete copy for a player is reported as InitialSync.
                          const bool initial = !synced_;
                          for (const auto& [key, entry] : body["keys"].items())
                              TakeEntryLocked(key, entry, true, initial);
                          synced_ = true;
                      }
                      Persist();
                      Pump();
                  });
}

void ServerCloudKeyValueStore::SendPut() {
    if (putInFlight_) return;
    nlohmann::json keys = nlohmann::json::object();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Slot& slot : slots_) {
            if (!slot.dirty) continue;
            // Slots beyond the limit stay dirty and go in a later put, which the Pump in the
            // answer arranges.
            if (keys.size() >= MaxKeysAPut) break;
            slot.sentVersion = slot.version;
            keys[std::string(slot.Key())] = {
                {"value", slot.isBool ? nlohmann::json(slot.value != 0) : nlohmann::json(slot.value)},
                {"version", slot.version}};
        }
    }
    if (keys.empty()) return;
    putInFlight_ = true;
    // The versions about to be sent go to disk first, still dirty: after a sudden end the device
    // offers the same writes again instead of giving their numbers to other values.
    Persist();
    const nlohmann::json body{{"keys", keys}};
    const uint64_t generation = accountGeneration_;
    session_.Call(
        "PUT", "/v1/cloud", &body,
        [this, keys, generation](const HttpResponse& response, const nlohmann::json& answer) {
            putInFlight_ = false;
            if (generation != accountGeneration_) return;
            if (response.status == 0 || response.status >= 500 || response.status == 401 ||
                response.status == 429) {
                if (response.status == 429) session_.PumpLater(5.0);
                return;  // sent again when the session is ready
            }
            bool changed = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (response.status != 200 || !answer.is_object()) {
                    // A put the server will never take (a key or value it refuses): not sent again.
                    session_.Say(LogLevel::Error, "online cloud: the server refused a write of " +
                                                      std::to_string(keys.size()) + " keys (" +
                                                      OnlineSession::Reason(response, answer) +
                                                      "); they stay here");
                    for (const auto& [key, sent] : keys.items())
                        if (Slot* slot = FindSlot(key); slot != nullptr && slot->dirty) {
                            slot->dirty = false;
                            unsent_.fetch_sub(1);
                        }
                } else {
                    if (answer.contains("accepted") && answer["accepted"].is_array())
                        for (const auto& key : answer["accepted"]) {
                            if (!key.is_string()) continue;
                            Slot* slot = FindSlot(key.get<std::string>());
                            // If version 5 was sent and accepted while the slot has reached 6, the
                            // slot stays dirty and 6 goes in the next put. Only a slot unchanged
                            // since sending is settled.
                            if (slot != nullptr && slot->dirty && slot->version == slot->sentVersion) {
                                slot->dirty = false;
                                unsent_.fetch_sub(1);
                            }
                        }
                    if (answer.contains("refused") && answer["refused"].is_object())
                        for (const auto& [key, entry] : answer["refused"].items()) {
                            Slot* slot = FindSlot(key);
                            if (slot == nullptr) continue;
                            const int64_t stored = entry.is_object() ? OnlineJsonInt(entry, "version", 0) : 0;
                            // Sent 5, now 6 here, 9 stored: the slot moves to 10, stays dirty and
                            // is offered again.
                            if (slot->dirty && slot->version > slot->sentVersion) {
                                // Written again here since: that newer value goes above the stored one.
                                slot->version = std::max(slot->version, stored + 1);
                                continue;
                            }
                            // Another device's newer value: it is the cloud's now, reported as a change.
                            slot->version = std::min(slot->version, stored - 1);
                            // Being at least one below the stored version makes TakeEntryLocked
                            // accept the entry even when both devices chose the same number: sent
                            // 5, stored 5, the slot drops to 4 and the stored 5 is taken.
                            changed = TakeEntryLocked(key, entry, true, false) || changed;
                        }
                    for (Slot& slot : slots_)
                        slot.sentVersion = -1;
                }
            }
            Persist();
            Pump();
        });
}

// Keeps one request out at a time. Without a cursor it asks for the server's current one and names
// no wait; with cursor 7 it asks for changes since 7 and a wait of ChangeFeedWaitSeconds. The
// request's timeout is 10 s longer than that wait, so a quiet feed is not taken for a lost
// connection.
void ServerCloudKeyValueStore::PollFeed() {
    if (feedInFlight_) return;
    std::string cursor;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cursor = cursor_;
    }
    feedInFlight_ = true;
    const std::string path = cursor.empty() ? std::string("/v1/cloud/changes")
                                            : "/v1/cloud/changes?since=" + cursor +
                                                  "&wait=" + std::to_string(ChangeFeedWaitSeconds);
    const uint64_t generation = accountGeneration_;
    session_.Call(
        "GET", path, nullptr,
        [this, generation](const HttpResponse& response, const nlohmann::json& body) {
            feedInFlight_ = false;
            // OnAccountChanged cleared the cursor while this request held feedInFlight_, so the
            // new player's feed could not start until now.
            if (generation != accountGeneration_) {
                Pump();
                return;
            }
            if (response.status != 200 || !body.is_object() || !body.contains("cursor") ||
                !body["cursor"].is_string()) {
                if (response.status != 0 && response.status < 500 && response.status != 401) {
                    // A cursor the server no longer knows: start again from its current one and
                    // read the whole copy.
                    std::lock_guard<std::mutex> lock(mutex_);
                    cursor_.clear();
                    readAllWanted_ = true;
                    session_.PumpLater(1.0);
                }
                return;
            }
            // Changed keys are only a signal: their content is not used, and the whole copy is
            // read instead. An answer without keys just moves the cursor, and Pump goes on from
            // there.
            const bool keys = body.contains("keys") && body["keys"].is_array() && !body["keys"].empty();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                cursor_ = body["cursor"].get<std::string>();
            }
            if (keys) readAllWanted_ = true;
            Pump();
        },
        ChangeFeedWaitSeconds + 10.0);
}

}  // namespace rt
