/*
 * Keeps the player's progress in two local files and mirrors part of it to the cloud store. The
 * save file holds scores, counts, characters and dates, while the preference store holds the
 * sealed coin balance. Create must run first: it opens both files, finishes an interrupted
 * purchase and fills the in-memory copies later calls rely on. Mirrored writes go to the save
 * file, then to the cloud unless the cloud holds further progress. Changes that touch coins and
 * the save file together pass through ChangeCoinsWithSave. The state hooks at the end count plays
 * and settle each run's score, level and stage.
 */
#include "data/KZDataManager.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/KZCloudServicesManager.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace {

// Stops at the limits instead of cutting off the upper bits: 3000000000 gives 2147483647, where a
// plain cast would give -1294967296.
int ClampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// The file paths are built from the dataDirectory member, because the parameter has already been
// moved from. Members are initialised in the order the class declares them, so dataDirectory must
// stay declared before both files, and preferences before obscuredPreferences.
KZDataManager::KZDataManager(std::string dataDirectory_, rt::CloudKeyValueStore& cloud_,
                             rt::GameService& gameService_, KZDataGameLink& link_,
                             const rt::LocalClock& clock_)
    : dataDirectory(std::move(dataDirectory_)),
      cloud(cloud_),
      gameService(gameService_),
      link(link_),
      clock(clock_),
      saveFile(rt::DataDirectory::Join(dataDirectory, SaveFilePath)),
      preferences(rt::DataDirectory::Join(dataDirectory, rt::PreferenceStore::FileName)),
      obscuredPreferences(preferences) {
    lLeaderboardGlobalTopUserDataAllTime.reserve(MaxLeaderboardUserDataCount);
    lLeaderboardGlobalAroundUserDataAllTime.reserve(MaxLeaderboardUserDataCount);
    lLeaderboardFriendTopUserDataAllTime.reserve(MaxLeaderboardUserDataCount);
    lLeaderboardGlobalTopUserDataWeekly.reserve(MaxLeaderboardUserDataCount);
}

// ---- life cycle ----------------------------------------------------------------------------

void KZDataManager::Create() {
    rt::DataDirectory::Ensure(dataDirectory);
    saveFile.Open();
    preferences.Open();
    // A read-only folder (or a disk full at start): said once, for both files.
    std::string readOnly;
    for (const rt::SqliteDatabase* store : {&saveFile.Database(), &preferences.Database()})
        if (store->IsReadOnly())
            readOnly += (readOnly.empty() ? "\"" : "; \"") + store->Path() + "\" " + store->ReadOnlyReason();
    if (!readOnly.empty())
        rt::Log::Error("data folder \"" + dataDirectory + "\" cannot be written (" + readOnly +
                       "): the saved progress is shown as it is, and this session's play is kept in memory "
                       "only");
    // The obscured-value facility: its key is a setting. There are no tamper detectors on this
    // platform (nothing to detect a speed hack or a memory editor with).
    obscuredPreferences.ConfigureFromSettings();
    // Needs both files open, since the record is read from the preferences and applied to the save
    // file. Running it ahead of the reads below means nothing is loaded from a half-applied
    // change.
    CompleteChangeUnderWay();

    playCountThisSession = 0;
    playCountAllTime = saveFile.GetInt(strPlayCountAllTime, 0);
    lastRequestLureRatePlayCountAllTime = saveFile.GetInt(strLastRequestLureRatePlayCountAllTime, 0);
    bestScore = saveFile.GetLong(strBestScoreAllTime, 0);
    isLastPlayScoreBest = false;
    // The keys use the slot number, which is one less than the stage level: slot 0 holds level 1.
    for (size_t i = 0; i < arrClearStageNum.size(); ++i)
        arrClearStageNum[i] = saveFile.GetInt(strClearStageNumPrefix + std::to_string(i), 0);
    // The default character is owned on every launch, whatever the file said.
    saveFile.SetBool(strCharacterNameDefault, true);
    currCoinObscured = obscuredPreferences.GetInt(strCoinObscured, 0);
    if (currCoinObscured < 0) {
        // No play or purchase makes a balance negative: the value was made outside the game.
        rt::Log::Error("\"" + preferences.Path() + "\": key \"" + strCoinObscured +
                       "\" holds a negative balance (" + std::to_string(currCoinObscured) +
                       "); it is refused and the balance starts at 0");
        currCoinObscured = 0;
    }
    leaderboardLocalUserDataAllTime = LoadLeaderboardLocalUserData();
}

// A missing record gives the empty row without a message, as on a new install; a record that
// cannot be read gives the same row and logs the reason.
KZLeaderboardUserData KZDataManager::LoadLeaderboardLocalUserData() {
    const std::optional<nlohmann::json> record = saveFile.GetRecord(strLeaderboardLocalUserAllTime);
    if (!record) return emptyLeaderboardUserData;
    std::string why;
    if (auto data = KZLeaderboardUserData::FromJson(*record, why)) return *data;
    rt::Log::Error("\"" + saveFile.Path() + "\": key \"" + strLeaderboardLocalUserAllTime +
                   "\" is not a leaderboard row (" + why + "); the empty row is used");
    return emptyLeaderboardUserData;
}

void KZDataManager::Save() {
    // The sealed values live in the preference store: one flush covers both. The save file's
    // commits are safe from a killed game at once; its flush makes them safe from a power cut.
    // Both flushes run on the stores' background threads: no frame waits for the disk.
    obscuredPreferences.Save();
    // changeUnderWay is set when a write to the save file was reported as failed. The record of
    // that change is kept until a flush succeeds, so a game stopped before then still finds it at
    // the next start.
    if (saveFile.Flush() && changeUnderWay) {
        changeUnderWay = false;
        preferences.SetString(strSaveDataChangeUnderWay, "");
    }
}

// ---- changes across both files -------------------------------------------------------------

bool KZDataManager::ApplySaveChanges(const nlohmann::json& changes) {
    // Each write stands before "&& saved", so one failure does not keep the later ones from being
    // tried, and the result is true only if none failed. The values are final ones, not
    // increments, so applying the same record twice leaves the same save.
    bool saved = true;
    for (const nlohmann::json& change : changes) {
        const std::string key = change.value("key", std::string());
        const std::string type = change.value("type", std::string());
        // The contains test is needed because operator[] on a const json must not be given a
        // missing key. The conditional makes a temporary, which the reference keeps alive.
        const nlohmann::json& value = change.contains("value") ? change["value"] : nlohmann::json();
        // A skipped entry does not count as a failure, or a record holding one could never be
        // cleared.
        if (key.empty() || !value.is_number_integer()) continue;
        const int64_t number = value.get<int64_t>();
        if (type == "bool") {
            saved = saveFile.SetBool(key, number != 0) && saved;
        } else if (type == "int") {
            saved = saveFile.SetInt(key, ClampToInt(number)) && saved;
        } else if (type == "long") {
            saved = saveFile.SetLong(key, number) && saved;
        }
    }
    return saved;
}

void KZDataManager::CompleteChangeUnderWay() {
    const std::string record = preferences.GetString(strSaveDataChangeUnderWay);
    if (record.empty()) return;
    // With exceptions off, malformed text gives a discarded value. That is not an array, so it
    // takes the same way out as any other wrong content.
    const nlohmann::json changes = nlohmann::json::parse(record, nullptr, /*allow_exceptions=*/false);
    if (!changes.is_array()) {
        rt::Log::Error("\"" + preferences.Path() + "\": key \"" + strSaveDataChangeUnderWay +
                       "\" does not hold a list of changes; it is dropped");
        preferences.SetString(strSaveDataChangeUnderWay, "");
        return;
    }
    // The coins were paid in the same transaction that wrote the record: the rest follows now.
    rt::Log::Info("a purchase or reward cut short when the game last stopped is completed (" +
                  std::to_string(changes.size()) + " values in \"" + saveFile.Path() + "\")");
    if (ApplySaveChanges(changes)) {
        preferences.SetString(strSaveDataChangeUnderWay, "");
    } else {
        // The record stays where it is; Save removes it after a successful flush.
        changeUnderWay = true;
    }
}

// Makes a coin change and its save file writes take effect together, although no transaction spans
// the two files. Paying 500 from 1200 first stores 700 and the list of writes in one step. A stop
// before that step leaves 1200 and no purchase; a stop after it leaves 700 and a record that
// CompleteChangeUnderWay replays. Callers mirror to the cloud themselves afterwards.
void KZDataManager::ChangeCoinsWithSave(int coinDelta, const std::vector<SaveChange>& changes) {
    nlohmann::json record = nlohmann::json::array();
    for (const SaveChange& change : changes)
        record.push_back({{"key", change.key}, {"type", change.type}, {"value", change.value}});
    currCoinObscured = BalanceAfter(coinDelta);
    // First write: the coins and the record of the rest, in one transaction of the preference
    // store. A game killed from here on completes the change at its next start.
    obscuredPreferences.SetIntWithPlain(strCoinObscured, currCoinObscured, strSaveDataChangeUnderWay,
                                        record.dump());
    // The range test leans on the order of KZGameState: whatever is declared between PlayBegin and
    // PlayEnd counts as play.
    const KZGameState state = link.CurrGameState();
    if (state >= KZGameState::PlayBegin && state <= KZGameState::PlayEnd) link.UpdatePlayCoin(coinDelta);
    if (ApplySaveChanges(record)) {
        preferences.SetString(strSaveDataChangeUnderWay, "");
    } else {
        changeUnderWay = true;
    }
}

// Erases the local files and zeroes the run's score and the balance in memory. The cloud copy is
// not touched.
void KZDataManager::ResetAllData() {
    preferences.DeleteAll();
    obscuredPreferences.DeleteAll();
    saveFile.DeleteFile();
    currScoreObscured = 0;
    currCoinObscured = 0;
}

// Calling this erases the local progress; the body does nothing to end the program.
void KZDataManager::ForceQuit() {
    ResetAllData();
}

// ---- mirrored writes -----------------------------------------------------------------------

void KZDataManager::StampLocalSaveDate() {
    // Each store carries its own date under the same key, so the two copies can be compared by
    // age. When a cloud write is held back, only this date moves.
    saveFile.SetLong(strSaveCloudServicesDate, clock.NowTicks());
}

void KZDataManager::StampCloudSaveDate() {
    cloud.SetLong(strSaveCloudServicesDate, clock.NowTicks());
}

namespace {
// Keys whose bigger value is the further progress.
bool KZDataManagerGrowsWithProgress(std::string_view key) {
    // Coins and dates are left out on purpose of the comparison: a balance also falls when it is
    // spent, so a bigger number there does not mean further progress.
    return key == KZDataManager::strBestScoreAllTime || key == KZDataManager::strPlayCountAllTime ||
           key == KZDataManager::strUserLevel || key == KZDataManager::strUnlockedCharacterPatternCount ||
           key == KZDataManager::strUnlockedCharacterFaceCount ||
           key == KZDataManager::strUnlockedCharacterFlagCount;
}
bool KZDataManagerIsCharacterKey(std::string_view key) {
    return key.starts_with("Pattern") || key.starts_with("Face") || key.starts_with("Flag");
}
}  // namespace

// True tells the caller to leave the cloud alone. With a best score of 900 in the cloud, writing
// 400 is held back and the key is queued for the player's choice, while 900 or more goes through.
// Without a cloud services manager the value is still protected, only not offered. While
// isWritingChosenCopy is set the guard is off, so a lower value can be written too.
bool KZDataManager::KeepsBetterCloudValue(std::string_view key, int64_t value) {
    if (isWritingChosenCopy || !KZDataManagerGrowsWithProgress(key) || cloud.GetLong(key) <= value)
        return false;
    if (KZCloudServicesManager* manager = KZCloudServicesManager::Instance())
        manager->AddChangedKeys({std::string(key)});
    return true;
}

// The counterpart for owned or not owned: the one case held back is writing false over a true in
// the cloud.
bool KZDataManager::KeepsBetterCloudFlag(std::string_view key, bool value) {
    if (isWritingChosenCopy || value || !cloud.GetBool(key)) return false;
    if (KZCloudServicesManager* manager = KZCloudServicesManager::Instance())
        manager->AddChangedKeys({std::string(key)});
    return true;
}

// Walks the keys the cloud holds, so progress it has never stored is not reported, and equal
// values do not count as better. Coins and dates have no branch here. The best score and play
// count are compared with the copies in memory, so Create must have loaded them first.
std::vector<std::string> KZDataManager::GetKeysBetterInCloud() {
    std::vector<std::string> keys;
    for (const std::string& key : cloud.Keys()) {
        bool better = false;
        if (key == strBestScoreAllTime) {
            better = cloud.GetLong(key) > bestScore;
        } else if (key == strPlayCountAllTime) {
            better = cloud.GetLong(key) > playCountAllTime;
        } else if (key == strUserLevel) {
            better = cloud.GetLong(key) > GetUserLevel();
        } else if (key == strUnlockedCharacterPatternCount) {
            better = cloud.GetLong(key) > GetUnlockedCharacterCount(KZCharacterType::Pattern);
        } else if (key == strUnlockedCharacterFaceCount) {
            better = cloud.GetLong(key) > GetUnlockedCharacterCount(KZCharacterType::Face);
        } else if (key == strUnlockedCharacterFlagCount) {
            better = cloud.GetLong(key) > GetUnlockedCharacterCount(KZCharacterType::Flag);
        } else if (KZDataManagerIsCharacterKey(key)) {
            // A character is listed only when the cloud owns it and this device does not.
            better = cloud.GetBool(key) && !IsCharacterPurchased(key);
        }
        if (better) keys.push_back(key);
    }
    return keys;
}

// The local file takes the value whatever the cloud holds. The early return skips the cloud's date
// along with its value, so an unchanged cloud copy does not look freshly saved.
void KZDataManager::MirroredWriteSaveInt(const char* key, int value) {
    saveFile.SetInt(key, value);
    StampLocalSaveDate();
    if (KeepsBetterCloudValue(key, value)) return;
    cloud.SetLong(key, value);
    StampCloudSaveDate();
}

// The 64-bit form, needed for scores and date ticks. A reward date is not among the growing keys,
// so an earlier date passes the guard as well as a later one.
void KZDataManager::MirroredWriteSaveLong(std::string_view key, int64_t value) {
    saveFile.SetLong(key, value);
    StampLocalSaveDate();
    if (KeepsBetterCloudValue(key, value)) return;
    cloud.SetLong(key, value);
    StampCloudSaveDate();
}

// The cloud is read in 64 bits, so a number may not fit the int the game uses: 5000000000 is
// logged and read as 2147483647.
int KZDataManager::CloudInt(std::string_view key) {
    const int64_t value = cloud.GetLong(key);
    const int clamped = ClampToInt(value);
    if (clamped != value) {
        rt::Log::Error("cloud store: key \"" + std::string(key) + "\" holds " + std::to_string(value) +
                       ", beyond a 32-bit integer; " + std::to_string(clamped) + " is used");
    }
    return clamped;
}

// ---- sound settings ------------------------------------------------------------------------

bool KZDataManager::GetBGMMute() {
    return saveFile.GetBool(strBGMMute, false);
}
void KZDataManager::SetBGMMute(bool isMute) {
    // The sound settings belong to this device: they go to the save file alone and do not move the
    // save date.
    saveFile.SetBool(strBGMMute, isMute);
}
bool KZDataManager::GetSoundFXMute() {
    return saveFile.GetBool(strSoundFXMute, false);
}
void KZDataManager::SetSoundFXMute(bool isMute) {
    saveFile.SetBool(strSoundFXMute, isMute);
}

// ---- characters ----------------------------------------------------------------------------

std::string KZDataManager::GetLastSelectedCharacter() {
    return saveFile.GetString(strLastSelectedCharacter, strCharacterNameDefault);
}

void KZDataManager::SetLastSelectedCharacter(const std::string& characterName) {
    saveFile.SetString(strLastSelectedCharacter, characterName);
    // The theme follows the choice at once, through the link, rather than at the next start.
    link.UpdateTheme(GetTheme(characterName));
}

// A character's name is itself the save key, and a missing key means not owned. The default
// character passes this test because Create writes its flag.
bool KZDataManager::IsCharacterPurchased(std::string_view itemName) {
    return saveFile.GetBool(itemName, false);
}

bool KZDataManager::IsCloudSaveCharacterPurchased(std::string_view itemName) {
    return cloud.GetBool(itemName);
}

// Changes the flag alone. Neither the unlocked count nor the save dates move with it, unlike in
// BuyCharacter, so a caller that needs them must set them too.
void KZDataManager::SetCharacterUnlocked(std::string_view itemName, bool isUnlocked) {
    saveFile.SetBool(itemName, isUnlocked);
    if (KeepsBetterCloudFlag(itemName, isUnlocked)) return;
    cloud.SetBool(itemName, isUnlocked);
}

// None and End have no count, which nullptr tells the callers; each must test for it before using
// the key.
const char* KZDataManager::UnlockedCountKey(KZCharacterType characterType) const {
    switch (characterType) {
        case KZCharacterType::Face:
            return strUnlockedCharacterFaceCount;
        case KZCharacterType::Flag:
            return strUnlockedCharacterFlagCount;
        case KZCharacterType::Pattern:
            return strUnlockedCharacterPatternCount;
        default:
            return nullptr;
    }
}

int KZDataManager::GetUnlockedCharacterCount(KZCharacterType characterType) {
    const char* key = UnlockedCountKey(characterType);
    if (key == nullptr) return 0;
    // A save with no pattern count yet reads as 1, for the default pattern, while faces and flags
    // start at 0.
    return saveFile.GetInt(key, characterType == KZCharacterType::Pattern ? 1 : 0);
}

int KZDataManager::GetCloudSaveUnlockedCharacterCount(KZCharacterType characterType) {
    const char* key = UnlockedCountKey(characterType);
    if (key == nullptr) return 0;
    const int count = CloudInt(key);
    // Every player owns the default pattern, even before the cloud heard of it.
    return characterType == KZCharacterType::Pattern && count == 0 ? 1 : count;
}

void KZDataManager::SetUnlockedCharacterCount(KZCharacterType characterType, int count) {
    const char* key = UnlockedCountKey(characterType);
    if (key == nullptr) return;
    saveFile.SetInt(key, count);
    if (KeepsBetterCloudValue(key, count)) return;
    cloud.SetLong(key, count);
}

// The caller must have checked the price and that the character is not yet owned. The balance
// stops at 0 instead of refusing, so paying 500 from 300 would still unlock the character, and a
// second purchase would raise the count again.
void KZDataManager::BuyCharacter(KZCharacterType characterType, const std::string& characterName, int price) {
    std::vector<SaveChange> changes;
    const char* countKey = UnlockedCountKey(characterType);
    const int count = countKey != nullptr ? GetUnlockedCharacterCount(characterType) + 1 : 0;
    if (countKey != nullptr) changes.push_back({countKey, "int", count});
    changes.push_back({characterName, "bool", 1});
    // The date travels in the same record, so a purchase completed at the next start keeps the
    // moment it was made.
    changes.push_back({strSaveCloudServicesDate, "long", clock.NowTicks()});
    ChangeCoinsWithSave(-price, changes);
    // The cloud follows after the local change. The count can be held back by a higher one there,
    // but the flag needs no guard, since true cannot undo an unlock.
    if (countKey != nullptr && !KeepsBetterCloudValue(countKey, count)) cloud.SetLong(countKey, count);
    cloud.SetBool(characterName, true);
    cloud.SetLong(strCoinObscured, currCoinObscured);
    StampCloudSaveDate();
}

// The last two characters of a face's name are its index, so "Face21" gives "21" and the Halloween
// theme. The prefix test comes first and assures at least four characters, so the subtraction
// cannot go below zero.
KZTheme KZDataManager::GetTheme(std::string_view characterName) {
    if (characterName.starts_with("Face") &&
        IsHalloweenCharacterFaceIndex(characterName.substr(characterName.size() - 2)))
        return KZTheme::Halloween;
    return KZTheme::Default;
}

bool KZDataManager::IsHalloweenCharacterFaceIndex(std::string_view strIndex) {
    return strIndex == "15" || strIndex == "21" || strIndex == "23";
}

// ---- daily reward dates and reminders ------------------------------------------------------

int64_t KZDataManager::GetDailyRewardStartDate(std::string_view saveDateKey) {
    // Answers with a date the countdown can use. With a longest timer of 7 days, a date 3 days
    // ahead is returned as stored, while one 400 days ahead is replaced by the present.
    const int64_t stored = saveFile.GetLong(saveDateKey, 0);
    const int64_t now = clock.NowTicks();
    // No start date comes before year 1 (an edited file): the reward is simply available.
    if (stored < 0) return 0;
    // A start date beyond now and the longest timer was written under a clock set forward and
    // then back: it counts as now, or the reward would stay locked for as long as the clock was
    // ahead.
    const int64_t longest = static_cast<int64_t>(DailyRewardDelay_2) * rt::LocalClock::TicksPerSecond;
    if (stored <= now || stored - now <= longest) return stored;
    if (!reportedFutureRewardDate)
        rt::Log::Warning("\"" + saveFile.Path() + "\": the daily reward date \"" + std::string(saveDateKey) +
                         "\" is " + std::to_string((stored - now) / rt::LocalClock::TicksPerDay) +
                         " days ahead of the clock; it is taken as now");
    // One flag serves all rewards, so the warning appears once for this manager, while every date
    // too far ahead is still corrected.
    reportedFutureRewardDate = true;
    // The corrected date must be stored: otherwise each call would answer with a new present and
    // the countdown would never advance.
    saveFile.SetLong(saveDateKey, now);
    return now;
}

// The raw cloud value, without the corrections GetDailyRewardStartDate makes for the local one.
int64_t KZDataManager::GetCloudSaveDailyRewardStartDate(std::string_view saveDateKey) {
    return cloud.GetLong(saveDateKey);
}

void KZDataManager::SetDailyRewardStartDate(std::string_view saveDateKey, int64_t dateTicks) {
    MirroredWriteSaveLong(saveDateKey, dateTicks);
}

// Pays the coins and restarts the timer as one change. As separate writes, a game killed between
// them could pay without restarting the timer, and the same reward could be collected twice.
void KZDataManager::CollectDailyReward(std::string_view saveDateKey, int64_t dateTicks, int coins) {
    ChangeCoinsWithSave(coins, {{std::string(saveDateKey), "long", dateTicks},
                                {strSaveCloudServicesDate, "long", clock.NowTicks()}});
    cloud.SetLong(saveDateKey, dateTicks);
    cloud.SetLong(strCoinObscured, currCoinObscured);
    StampCloudSaveDate();
}

// Shortens the wait by moving the start date back: a timer started at 10:00 and reduced by 1800
// seconds counts as started at 9:30, so it ends half an hour sooner.
void KZDataManager::ReduceDailyRewardRemnantTime(std::string_view saveDateKey, float reduceTime) {
    // Infinity and NaN have no integer value, so they are turned away before the cast to ticks.
    if (!std::isfinite(reduceTime)) {
        rt::Log::Error("KZDataManager.ReduceDailyRewardRemnantTime: the reduction for \"" +
                       std::string(saveDateKey) + "\" is not a number of seconds; nothing changes");
        return;
    }
    // Starts from the corrected date, so a reduction is not lost on a date far ahead of the clock.
    const int64_t stored = GetDailyRewardStartDate(saveDateKey);
    const double reduceTicks = static_cast<double>(reduceTime) * rt::LocalClock::TicksPerSecond;
    // No date comes before 1 January of year 1: a start date that would fall earlier stays there
    // (the reward is then simply available).
    const int64_t moved =
        reduceTicks >= static_cast<double>(stored) ? 0 : stored - static_cast<int64_t>(reduceTicks);
    MirroredWriteSaveLong(saveDateKey, moved);
}

void KZDataManager::SetTurnOnOffDailyRewardDelay(std::string_view saveTurnOnOffKey, bool isOn) {
    saveFile.SetBool(saveTurnOnOffKey, isOn);
}

bool KZDataManager::IsTurnOnDailyRewardDelay(std::string_view saveTurnOnOffKey) {
    // Reminders count as on until the player switches them off.
    return saveFile.GetBool(saveTurnOnOffKey, true);
}

void KZDataManager::SetNotificationPermissionType(KZNotificationPermissionType permissionType) {
    saveFile.SetInt(strNotiPermissionType, static_cast<int>(permissionType));
}

KZNotificationPermissionType KZDataManager::GetNotificationPermissionType() {
    const int value =
        saveFile.GetInt(strNotiPermissionType, static_cast<int>(KZNotificationPermissionType::None));
    // None is a legal stored value and End is not, so -1 to 2 pass and a 3 is logged and read as
    // None. The test must come before the cast, which would accept any number.
    if (value < static_cast<int>(KZNotificationPermissionType::None) ||
        value >= static_cast<int>(KZNotificationPermissionType::End)) {
        rt::Log::Error("\"" + saveFile.Path() + "\": key \"" + strNotiPermissionType + "\" holds " +
                       std::to_string(value) + ", not a notification permission (-1 to 2); None is used");
        return KZNotificationPermissionType::None;
    }
    return static_cast<KZNotificationPermissionType>(value);
}

void KZDataManager::SetLocalNotificationId(std::string_view localNotiIdKey, std::string_view notiId) {
    saveFile.SetString(localNotiIdKey, notiId);
}

// The optional lets a caller tell an id that was never saved from one that was.
std::optional<std::string> KZDataManager::GetLocalNotificationId(std::string_view localNotiIdKey) {
    return saveFile.FindString(localNotiIdKey);
}

// ---- rate lure, leaderboard record ---------------------------------------------------------

void KZDataManager::SetRequestLureRate(int count) {
    lastRequestLureRatePlayCountAllTime = count;
    saveFile.SetInt(strLastRequestLureRatePlayCountAllTime, count);
}

void KZDataManager::AddRequestLureRatePlayCount(int addCount) {
    // Added in 64 bits so that the clamp sees the true sum: 2147483647 plus 1 stays at 2147483647
    // instead of overflowing.
    SetRequestLureRate(ClampToInt(static_cast<int64_t>(lastRequestLureRatePlayCountAllTime) + addCount));
}

void KZDataManager::SaveLeaderboardLocalUserDataAllTime() {
    // Writes the row as it stands in memory, so whoever changes it must call this for the change
    // to last beyond the session.
    saveFile.SetRecord(strLeaderboardLocalUserAllTime, leaderboardLocalUserDataAllTime.ToJson());
}

// Clearing keeps the room reserved in the constructor, so refilling a list up to its maximum needs
// no new allocation.
void KZDataManager::ClearAllLeaderboardUserData() {
    lLeaderboardGlobalTopUserDataAllTime.clear();
    lLeaderboardGlobalAroundUserDataAllTime.clear();
    lLeaderboardFriendTopUserDataAllTime.clear();
    lLeaderboardGlobalTopUserDataWeekly.clear();
}

// ---- cloud reads ---------------------------------------------------------------------------

int64_t KZDataManager::GetLocalSaveCloudServicesDate() {
    // A device that never made a mirrored change counts as changed now, not in year 1.
    return saveFile.GetLong(strSaveCloudServicesDate, clock.NowTicks());
}

int64_t KZDataManager::GetCloudSaveCloudServicesDate() {
    return cloud.GetLong(strSaveCloudServicesDate);
}
int KZDataManager::GetCloudSaveUserLevel() {
    return CloudInt(strUserLevel);
}
int64_t KZDataManager::GetCloudSaveBestScore() {
    return cloud.GetLong(strBestScoreAllTime);
}
int KZDataManager::GetCloudSaveCoin() {
    return CloudInt(strCoinObscured);
}
int KZDataManager::GetCloudSavePlayCountAllTime() {
    return CloudInt(strPlayCountAllTime);
}

// ---- score, coins, level, play counts, stages ----------------------------------------------

void KZDataManager::AddCurrentScore(int addScore) {
    currScoreObscured += static_cast<int64_t>(addScore);
}

// Takes the score as given, even a lower one; the comparison with the old best is made in
// StartPlayDeadBeginState.
void KZDataManager::SetBestScore(int64_t newScore) {
    bestScore = newScore;
    MirroredWriteSaveLong(strBestScoreAllTime, newScore);
}

// Only works out the new balance; the callers store it. From 100, a change of -150 gives 0, and
// from 2147483000 a gain of 1000 gives 2147483647, both with a log entry.
int KZDataManager::BalanceAfter(int coinDelta) {
    const int64_t sum = static_cast<int64_t>(currCoinObscured) + coinDelta;
    const int balance = sum < 0 ? 0 : ClampToInt(sum);
    if (balance != sum)
        rt::Log::Error(
            "KZDataManager.AddCoin: the balance would leave the range 0 to 2147483647; it stops at " +
            std::to_string(balance));
    return balance;
}

void KZDataManager::AddCoin(int value) {
    currCoinObscured = BalanceAfter(value);
    obscuredPreferences.SetInt(strCoinObscured, currCoinObscured);
    StampLocalSaveDate();
    // Only coins received in play count for the daily challenges, not those of a screen.
    const KZGameState state = link.CurrGameState();
    if (state >= KZGameState::PlayBegin && state <= KZGameState::PlayEnd) link.UpdatePlayCoin(value);
    // Written without the guard for better cloud values, because after spending the lower balance
    // is the right one.
    cloud.SetLong(strCoinObscured, currCoinObscured);
    StampCloudSaveDate();
    // No flush here: the commits above already survive a killed game, and a flush (an fsync)
    // at every coin pickup would hold up the frame. Save() runs at pause, death and quit.
}

// Replaces the balance outright. Nothing is reported to the daily challenges, since the difference
// was not earned in play.
void KZDataManager::SetCoin(int _coinCount) {
    if (_coinCount < 0) {
        rt::Log::Error("KZDataManager.SetCoin: a balance of " + std::to_string(_coinCount) +
                       " coins is refused (below 0); the balance stays at " +
                       std::to_string(currCoinObscured));
        return;
    }
    currCoinObscured = _coinCount;
    obscuredPreferences.SetInt(strCoinObscured, _coinCount);
    StampLocalSaveDate();
    cloud.SetLong(strCoinObscured, _coinCount);
    StampCloudSaveDate();
}

bool KZDataManager::ContinueByUsingCoin() {
    // The test has to come first: AddCoin stops at 0 rather than refusing, so a balance that is
    // too small would otherwise buy the continue.
    if (currCoinObscured < GetContinueCoinCount()) return false;
    AddCoin(-GetContinueCoinCount());
    return true;
}

int KZDataManager::GetUserLevel() {
    return saveFile.GetInt(strUserLevel, 1);
}

void KZDataManager::SetUserLevel(int level) {
    MirroredWriteSaveInt(strUserLevel, level);
}

void KZDataManager::SetPlayCountAllTime(int _playCountAllTime) {
    // Memory and file change together, because the hooks below read the member and not the file.
    playCountAllTime = _playCountAllTime;
    MirroredWriteSaveInt(strPlayCountAllTime, _playCountAllTime);
}

int KZDataManager::GetClearStageNum(int level) {
    if (level < 1 || level > StageLevelCount) {
        rt::Log::Error("KZDataManager.GetClearStageNum: level " + std::to_string(level) +
                       " is not a stage level (1 to " + std::to_string(StageLevelCount) + "); 0 is used");
        return 0;
    }
    return arrClearStageNum[static_cast<size_t>(level - 1)];
}

void KZDataManager::SetClearStageNum(int level, int stage) {
    if (level < 1 || level > StageLevelCount) {
        rt::Log::Error("KZDataManager.SetClearStageNum: level " + std::to_string(level) +
                       " is not a stage level (1 to " + std::to_string(StageLevelCount) +
                       "); nothing is saved");
        return;
    }
    const size_t index = static_cast<size_t>(level - 1);
    // Progress only moves up: replaying stage 3 after clearing stage 7 leaves 7 in place and
    // writes nothing.
    if (stage <= arrClearStageNum[index]) return;
    arrClearStageNum[index] = stage;
    saveFile.SetInt(strClearStageNumPrefix + std::to_string(index), stage);
}

// ---- state hooks ---------------------------------------------------------------------------

void KZDataManager::StartHomeEndState() {
    // The only reset of a run's score: a continued run keeps its score.
    currScoreObscured = 0;
    // Death only ever sets this flag to true, so without the reset a weaker run after a record
    // would still pass for the best.
    isLastPlayScoreBest = false;
}

void KZDataManager::StartPlayBeginState() {
    // The counters stop at their limit rather than wrap to a negative count.
    if (playCountThisSession < std::numeric_limits<int>::max()) ++playCountThisSession;
    // The play is counted as it begins, so a run abandoned halfway is counted too.
    SetPlayCountAllTime(ClampToInt(static_cast<int64_t>(playCountAllTime) + 1));
}

void KZDataManager::StartPlayDeadBeginState() {
    // A practice run's score is the player's own: no best, no leaderboard, no achievement.
    if (link.CurrStageLevel() == 0 && !link.IsPracticeRun()) {
        const int64_t score = currScoreObscured;
        // Equalling the best is not a new best. The update comes before the level rule below,
        // which reads bestScore.
        if (score > bestScore) {
            isLastPlayScoreBest = true;
            SetBestScore(score);
        }
        if (score > 0) {
            // A score above the last reported one goes out at once; weaker ones wait their turn.
            // The counter stands at 1 after a report, so with a LeaderboardScoreReportDelayCount
            // of 3 the next three weaker runs are skipped and the fourth is sent. That score then
            // becomes the mark to beat, even though it is lower.
            if (score > lastReportedLeaderboardScore ||
                leaderboardScoreReportTryIndex > LeaderboardScoreReportDelayCount) {
                lastReportedLeaderboardScore = score;
                leaderboardScoreReportTryIndex = 0;
                link.SetNeedShowWeeklyRanking();
                gameService.ReportScore(score);
            }
            ++leaderboardScoreReportTryIndex;
        }
        // The total already includes the run that just ended, counted in StartPlayBeginState.
        gameService.SubmitAchievementPlayCount(static_cast<double>(playCountAllTime));

        const int level = GetUserLevel();
        // The level comes from the best score and the play count, each division dropping its own
        // remainder: a best of 350 and 120 plays give 5 + 2 = 7, before the cap. A player at the
        // top level is not recalculated.
        if (level < MaxUserLevel) {
            // In 64 bits: a huge best score or play count gives the top level, not a wrapped one.
            const int64_t rule = bestScore / 70 + playCountAllTime / 50;
            const int next = rule > MaxUserLevel ? MaxUserLevel : ClampToInt(rule);
            // Writing only a changed level keeps the save dates from moving for nothing.
            if (next != level) SetUserLevel(next);
        }
    }
    // Runs after every death, practice and stage runs included, since the coins picked up on the
    // way were committed but not flushed.
    Save();
}

// Level 0 is the endless mode, which has no stages to record, and a stage that was not cleared
// leaves the record alone.
void KZDataManager::StartPlayEndState() {
    if (link.CurrStageLevel() != 0 && link.IsStageClear())
        SetClearStageNum(link.CurrStageLevel(), link.CurrStageNum());
}
