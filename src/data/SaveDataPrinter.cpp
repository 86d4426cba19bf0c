/*
 * Gathers the save file and the preference database into one JSON object and writes it to the
 * stream. Each store is opened for reading separately, so a failure in one still lets the other
 * print, and the failure is carried by the exit code. Sealed values live in the same database as
 * the plain preferences, so they are read through the same open store, after the plain ones.
 */
#include "data/SaveDataPrinter.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/KZDataManager.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/ObscuredPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveFile.h"

namespace {

constexpr const char* ObscuredMember = " (obscured)";

void ReportUnreadable(const std::string& path, const std::string& reason) {
    rt::Log::Error("\"" + path + "\" cannot be read: " + reason);
}

}  // namespace

// A wrong directory returns before anything reaches `out`; failures further down still print the
// whole object.
int PrintSaveData(const std::string& dataDir, std::ostream& out) {
    std::error_code error;
    if (!std::filesystem::is_directory(dataDir, error)) {
        rt::Log::Error("--print-save: data directory \"" + dataDir + "\" does not exist");
        return 1;
    }
    int exitCode = 0;
    nlohmann::json all = nlohmann::json::object();

    {
        rt::SaveFile saveFile(rt::DataDirectory::Join(dataDir, KZDataManager::SaveFilePath));
        std::string reason;
        nlohmann::json values = nlohmann::json::object();
        switch (saveFile.OpenForReading(reason)) {
            case rt::SqliteDatabase::ReadOutcome::Readable:
                saveFile.ForEach([&](std::string_view key, std::string_view, const nlohmann::json& value) {
                    values[std::string(key)] = value;
                });
                break;
            // A store that does not exist yet keeps its empty object and is no error: an empty
            // directory prints {} for each member and returns 0.
            case rt::SqliteDatabase::ReadOutcome::Absent:
                break;
            case rt::SqliteDatabase::ReadOutcome::Unreadable:
                ReportUnreadable(saveFile.Path(), reason);
                values = nullptr;
                exitCode = 1;
                break;
        }
        all[KZDataManager::SaveFilePath] = std::move(values);
    }

    {
        const std::string name = rt::PreferenceStore::FileName;
        rt::PreferenceStore preferences(rt::DataDirectory::Join(dataDir, name));
        std::string reason;
        nlohmann::json plain = nlohmann::json::object();
        nlohmann::json obscured = nlohmann::json::object();
        switch (preferences.OpenForReading(reason)) {
            case rt::SqliteDatabase::ReadOutcome::Readable: {
                preferences.ForEach([&](std::string_view key, std::string_view, int64_t number,
                                        std::string_view text, bool isNumber) {
                    plain[std::string(key)] =
                        isNumber ? nlohmann::json(number) : nlohmann::json(std::string(text));
                });
                rt::ObscuredPreferenceStore sealer(preferences);
                bool canOpen = false;
                preferences.ForEachSealed([&](std::string_view key, std::span<const uint8_t> bytes) {
                    // The sealer is set up when the first sealed value turns up, so a database
                    // without any never needs its settings.
                    if (!canOpen && !sealer.IsConfigured()) canOpen = sealer.ConfigureFromSettings();
                    const std::optional<int32_t> value = canOpen ? sealer.Unseal(key, bytes) : std::nullopt;
                    // Only a value that a working sealer rejects is logged here, by key.
                    if (canOpen && !value) {
                        rt::Log::Error("\"" + preferences.Path() + "\": the sealed value of key \"" +
                                       std::string(key) + "\" cannot be opened");
                        exitCode = 1;
                    }
                    // A value that did not open keeps its key with null, so the reader still sees
                    // that it is stored.
                    obscured[std::string(key)] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
                });
                // Without a working sealer the loop above leaves the exit code alone, so it is set
                // here. With no sealed values canOpen is false too, which is no failure.
                if (!obscured.empty() && !canOpen) exitCode = 1;
                break;
            }
            case rt::SqliteDatabase::ReadOutcome::Absent:
                break;
            case rt::SqliteDatabase::ReadOutcome::Unreadable:
                ReportUnreadable(preferences.Path(), reason);
                plain = nullptr;
                obscured = nullptr;
                exitCode = 1;
                break;
        }
        all[name] = std::move(plain);
        all[name + ObscuredMember] = std::move(obscured);
    }

    // A stored string may hold bytes that are not UTF-8: shown replaced, never thrown on.
    out << all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return exitCode;
}
