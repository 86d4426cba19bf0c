#pragma once
// The thin front of the platform's cloud key-value store. It hands values through to the store
// and keeps the keys the store last reported as changed from outside (another device, or the
// first synchronisation of a new install) until the player has settled them on the cloud data
// load panel, which the next home screen shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/CloudKeyValueStore.h"

class KZCloudServicesManager : public rt::Behaviour, public rt::Singleton<KZCloudServicesManager> {
public:
    // The keys most recently reported as changed from outside and not yet handled.
    std::vector<std::string> arrKeyValueStoreChangedKeys;

    // Start-up, before the data manager: the store the data manager mirrors to.
    void Create();
    bool HasChangedKeys() const { return !arrKeyValueStoreChangedKeys.empty(); }
    void ForceSynchronise();

    bool GetBool(std::string_view key);
    int64_t GetLong(std::string_view key);
    void SetBool(std::string_view key, bool value);
    void SetLong(std::string_view key, int64_t value);

    // The store's report: a list that is not empty replaces the one kept, whatever the reason.
    void OnKeyValueStoreChanged(rt::CloudChangeReason reason, std::vector<std::string> changedKeys);
    // Keys whose cloud values are better than the local ones (a fresh or salvaged save): they
    // join the list, so the player chooses before they are written over.
    void AddChangedKeys(const std::vector<std::string>& keys);
    // The loading routine takes the list and clears it; the store is told they are handled.
    std::vector<std::string> TakeChangedKeys();

    // Takes the store's reports on the game's thread.
    void Update() override;

private:
    // Shows the panel when the player rests on the home screen, or refreshes it when it is open.
    void OfferChangedKeys();

    rt::CloudKeyValueStore* store = nullptr;
};
