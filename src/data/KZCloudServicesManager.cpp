/*
 * Passes reads and writes to the cloud key-value store and turns outside changes into an offer to
 * the player. Update polls for a report, OnKeyValueStoreChanged merges its keys with those already
 * waiting, and OfferChangedKeys opens or refreshes the load panel. TakeChangedKeys ends the round
 * by emptying the list and acknowledging it to the store. While there is no store, reads give
 * false or 0 and writes do nothing.
 */
#include "data/KZCloudServicesManager.h"

#include <algorithm>

#include "data/KZDataManager.h"
#include "data/KZUICloudDataLoadPanel.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"

void KZCloudServicesManager::Create() {
    KZDataManager* data = KZDataManager::Instance();
    store = data != nullptr ? &data->CloudStore() : nullptr;
    if (store == nullptr) {
        rt::Log::Warning(
            "KZCloudServicesManager.Create: there is no cloud store; nothing is mirrored or loaded");
        return;
    }
    ForceSynchronise();
}

void KZCloudServicesManager::ForceSynchronise() {
    if (store != nullptr) store->Synchronize();
}

bool KZCloudServicesManager::GetBool(std::string_view key) {
    return store != nullptr && store->GetBool(key);
}

int64_t KZCloudServicesManager::GetLong(std::string_view key) {
    return store != nullptr ? store->GetLong(key) : 0;
}

void KZCloudServicesManager::SetBool(std::string_view key, bool value) {
    if (store != nullptr) store->SetBool(key, value);
}

void KZCloudServicesManager::SetLong(std::string_view key, int64_t value) {
    if (store != nullptr) store->SetLong(key, value);
}

void KZCloudServicesManager::Update() {
    if (store == nullptr) return;
    rt::CloudChange change;
    if (store->TakeChange(change)) OnKeyValueStoreChanged(change.reason, std::move(change.keys));
}

void KZCloudServicesManager::OnKeyValueStoreChanged(rt::CloudChangeReason reason,
                                                    std::vector<std::string> changedKeys) {
    // An empty report must not disturb the keys still waiting or bring up the panel.
    if (changedKeys.empty()) return;
    rt::Log::Info("********* KAZEMO ********* KZCloudServicesManager: " + std::to_string(changedKeys.size()) +
                  " key(s) changed from outside (" + rt::ToString(reason) + ")");
    // The store's report holds every outside change not yet handled; keys this game found better
    // in the cloud stay listed beside them.
    for (const std::string& key : arrKeyValueStoreChangedKeys)
        if (std::find(changedKeys.begin(), changedKeys.end(), key) == changedKeys.end())
            changedKeys.push_back(key);
    // With B and C waiting, a report of A and B leaves A, B, C: the loop above adds just the keys
    // the report lacks.
    arrKeyValueStoreChangedKeys = std::move(changedKeys);
    OfferChangedKeys();
}

void KZCloudServicesManager::AddChangedKeys(const std::vector<std::string>& keys) {
    bool added = false;
    for (const std::string& key : keys) {
        if (std::find(arrKeyValueStoreChangedKeys.begin(), arrKeyValueStoreChangedKeys.end(), key) !=
            arrKeyValueStoreChangedKeys.end())
            continue;
        arrKeyValueStoreChangedKeys.push_back(key);
        added = true;
    }
    // Offers only when a key is new to the list, so repeated writes of the same held-back value do
    // not bring the panel up again.
    if (added) OfferChangedKeys();
}

std::vector<std::string> KZCloudServicesManager::TakeChangedKeys() {
    std::vector<std::string> keys = std::move(arrKeyValueStoreChangedKeys);
    // A moved-from vector is valid but not guaranteed empty; the clear makes HasChangedKeys answer
    // false from here on.
    arrKeyValueStoreChangedKeys.clear();
    if (store != nullptr) store->AcknowledgeChanges();
    return keys;
}

void KZCloudServicesManager::OfferChangedKeys() {
    KZUICloudDataLoadPanel* panel = KZUICloudDataLoadPanel::Instance();
    if (panel == nullptr) return;
    // The open panel shows the newest copies; a load under way already took its list.
    if (panel->IsShown()) {
        if (!panel->isLoadingData) panel->Refresh();
        return;
    }
    // A player resting on the home screen is asked at once; one in play, when home comes again.
    const KZGameManager* game = KZGameManager::Instance();
    // In any other state the keys simply stay in the list, where HasChangedKeys still reports
    // them.
    if (game != nullptr && game->currGameState == KZGameState::Home) panel->Show();
}
