#pragma once
// Everything the game remembers between launches, and the accounting that gives it meaning:
// the run's score, the best score, coins, the user level, play counts, stage records and the
// characters owned. The only owner of persisted state; every other part of the game reads and
// changes player data through it.
//
// Stores: the save file "SaveData.es3", the plain preference store (daily challenges) and the
// obscured preference store (coins), all under the data directory given at construction, plus
// the cloud key-value store that mirrored values are copied to. Every setter returns with the
// value in its store.
//
// Dates are rt::LocalClock ticks (100 ns since 1 January of year 1, local time).
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/KZCharacterType.h"
#include "data/KZDataGameLink.h"
#include "data/KZLeaderboardUserData.h"
#include "data/KZNotificationPermissionType.h"
#include "data/KZTheme.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Singleton.h"
#include "platform/services/CloudKeyValueStore.h"
#include "platform/services/GameService.h"
#include "platform/storage/ObscuredPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveFile.h"

class KZDataManager : public rt::Singleton<KZDataManager> {
public:
    // Keys of the save file, the preference stores and the cloud.
    static constexpr const char* SaveFilePath = "SaveData.es3";
    static constexpr const char* strPlayCountAllTime = "playCountAllTime";
    static constexpr const char* strBestScoreAllTime = "bestScore";
    static constexpr const char* strUserLevel = "userLv";
    static constexpr const char* strCoinObscured = "coin";
    static constexpr const char* strClearStageNumPrefix = "clearStage_";
    static constexpr const char* strUnlockedCharacterPatternCount = "unlockedPatternCount";
    static constexpr const char* strUnlockedCharacterFaceCount = "unlockedFaceCount";
    static constexpr const char* strUnlockedCharacterFlagCount = "unlockedFlagCount";
    static constexpr const char* strLastSelectedCharacter = "lastChar";
    static constexpr const char* strBGMMute = "bgmMute";
    static constexpr const char* strSoundFXMute = "sfxMute";
    static constexpr const char* strLastRequestLureRatePlayCountAllTime = "lastLureRatePlayCount";
    static constexpr const char* strLeaderboardLocalUserAllTime = "lbLocalUserAT";
    static constexpr const char* strDailyRewardDatePrefix = "dailyRewardDate_";
    static constexpr const char* strNotiDailyRewardTurnOnOffPrefix = "notiDRTOO_";
    static constexpr const char* strNotiPermissionType = "notiPermissionType";
    static constexpr const char* strLocalNotiIdPrefix = "notiLocalId_";
    static constexpr const char* strSaveCloudServicesDate = "saveCloudServicesDate";
    static constexpr const char* strCharacterNameDefault = "Pattern00";
    // In the preference store: the save-file half of a purchase or a reward collection, written in
    // the same transaction as its coins and cleared once the save file holds it. A start that
    // finds it completes the change.
    static constexpr const char* strSaveDataChangeUnderWay = "saveDataChangeUnderWay";

    // The coin economy and the rules' numbers.
    static constexpr int MaxUserLevel = 20;
    static constexpr int LeaderboardScoreReportDelayCount = 5;
    static constexpr int FirstContinueCoinCount = 100;
    static constexpr int AddContinueCoinCount = 0;
    static constexpr int MinRewardADShopCoinCount = 5;
    static constexpr int MaxRewardADShopCoinCount = 50;
    static inline int MinSuddenRewardADCoinCount = 50;
    static inline int MaxSuddenRewardADCoinCount = 100;
    static constexpr int DailyChallengeItemClearCoinCount = 100;
    static constexpr int DailyRewardCoinCount_0 = 50;
    static constexpr int DailyRewardCoinCount_1 = 100;
    static constexpr int DailyRewardCoinCount_2 = 300;
    static constexpr int CharacterFlagPrice = 100;
    static constexpr int CharacterPatternPrice = 200;
    static constexpr int CharacterFacePrice = 300;
    static constexpr int DailyRewardTypeCount = 3;
    static constexpr int DailyRewardDelay_0 = 14400;
    static constexpr int DailyRewardDelay_1 = 64800;
    static constexpr int DailyRewardDelay_2 = 604800;
    static constexpr int DailyRewardAdReduceTime_0 = 3600;
    static constexpr int DailyRewardAdReduceTime_1 = 10800;
    static constexpr int DailyRewardAdReduceTime_2 = 43200;
    static constexpr const char* DailyRewardAdReduceTimeText_0 = "- 1h";
    static constexpr const char* DailyRewardAdReduceTimeText_1 = "- 3h";
    static constexpr const char* DailyRewardAdReduceTimeText_2 = "- 12h";
    static constexpr int MaxLeaderboardUserDataCount = 4;
    static constexpr int StageLevelCount = 1;

    // `dataDirectory` holds the local stores (made at Create when missing); `cloud`, `gameService`, `link`
    // and `clock` must outlive this object.
    KZDataManager(std::string dataDirectory, rt::CloudKeyValueStore& cloud, rt::GameService& gameService,
                  KZDataGameLink& link = KZDataGameLink::Idle(),
                  const rt::LocalClock& clock = rt::LocalClock::System());

    // The cloud store the mirrored values go to (the cloud services manager's front).
    rt::CloudKeyValueStore& CloudStore() { return cloud; }

    // While one lives, the cloud load writes the copy the player chose to the cloud even where
    // the cloud's value looks better (a higher best score, more plays, a higher level, more
    // characters). Otherwise such a cloud value is never written over: the key is handed to the
    // cloud services manager, so the player is asked at the next home screen.
    class ChosenCopyScope {
    public:
        explicit ChosenCopyScope(KZDataManager& data) : data_(data), was_(data.isWritingChosenCopy) {
            data.isWritingChosenCopy = true;
        }
        ~ChosenCopyScope() { data_.isWritingChosenCopy = was_; }
        ChosenCopyScope(const ChosenCopyScope&) = delete;
        ChosenCopyScope& operator=(const ChosenCopyScope&) = delete;

    private:
        KZDataManager& data_;
        bool was_;
    };
    // The mirrored keys whose cloud values are better than this device's (see ChosenCopyScope).
    std::vector<std::string> GetKeysBetterInCloud();

    // The game service the accounting reports to (also the character screen's achievements).
    rt::GameService& GetGameService() { return gameService; }

    // Life cycle.
    void Create();
    void Save();
    void ResetAllData();
    void ForceQuit();

    // Sound settings.
    bool GetBGMMute();
    void SetBGMMute(bool isMute);
    bool GetSoundFXMute();
    void SetSoundFXMute(bool isMute);

    // Selected character.
    std::string GetLastSelectedCharacter();
    void SetLastSelectedCharacter(const std::string& characterName);

    // Characters owned.
    bool IsCharacterPurchased(std::string_view itemName);
    bool IsCloudSaveCharacterPurchased(std::string_view itemName);
    void SetCharacterUnlocked(std::string_view itemName, bool isUnlocked);
    int GetUnlockedCharacterCount(KZCharacterType characterType);
    int GetCloudSaveUnlockedCharacterCount(KZCharacterType characterType);
    void SetUnlockedCharacterCount(KZCharacterType characterType, int count);
    void BuyCharacter(KZCharacterType characterType, const std::string& characterName, int price);
    static KZTheme GetTheme(std::string_view characterName);
    static bool IsHalloweenCharacterFaceIndex(std::string_view strIndex);

    // Daily reward dates, in ticks (the key is "dailyRewardDate_" + index).
    int64_t GetDailyRewardStartDate(std::string_view saveDateKey);
    int64_t GetCloudSaveDailyRewardStartDate(std::string_view saveDateKey);
    void SetDailyRewardStartDate(std::string_view saveDateKey, int64_t dateTicks);
    // The reward's coins and its new start date, both or neither.
    void CollectDailyReward(std::string_view saveDateKey, int64_t dateTicks, int coins);
    void ReduceDailyRewardRemnantTime(std::string_view saveDateKey, float reduceTime);

    // Reminders.
    void SetTurnOnOffDailyRewardDelay(std::string_view saveTurnOnOffKey, bool isOn);
    bool IsTurnOnDailyRewardDelay(std::string_view saveTurnOnOffKey);
    void SetNotificationPermissionType(KZNotificationPermissionType permissionType);
    KZNotificationPermissionType GetNotificationPermissionType();
    void SetLocalNotificationId(std::string_view localNotiIdKey, std::string_view notiId);
    std::optional<std::string> GetLocalNotificationId(std::string_view localNotiIdKey);

    // Rate lure counter.
    int GetLastRequestLureRatePlayCountAllTime() const { return lastRequestLureRatePlayCountAllTime; }
    void SetRequestLureRate(int count);
    void AddRequestLureRatePlayCount(int addCount);

    // Leaderboard record.
    void SaveLeaderboardLocalUserDataAllTime();
    void ClearAllLeaderboardUserData();

    // Cloud reads (an absent cloud key reads as 0).
    int64_t GetLocalSaveCloudServicesDate();
    int64_t GetCloudSaveCloudServicesDate();
    int GetCloudSaveUserLevel();
    int64_t GetCloudSaveBestScore();
    int GetCloudSaveCoin();
    int GetCloudSavePlayCountAllTime();

    // Score.
    void AddCurrentScore(int addScore);
    int64_t GetCurrentScore() const { return currScoreObscured; }
    int64_t GetBestScore() const { return bestScore; }
    void SetBestScore(int64_t newScore);
    bool IsLastPlayScoreBest() const { return isLastPlayScoreBest; }
    void SetLastPlayScoreBest(bool isBest) { isLastPlayScoreBest = isBest; }

    // Coins.
    int GetCurrCoin() const { return currCoinObscured; }
    void AddCoin(int value);
    void SetCoin(int _coinCount);
    bool ContinueByUsingCoin();
    int GetContinueCoinCount() const { return FirstContinueCoinCount + AddContinueCoinCount; }

    // User level.
    int GetUserLevel();
    void SetUserLevel(int level);

    // Play counters.
    int GetPlayCountAllTime() const { return playCountAllTime; }
    int GetPlayCountThisSession() const { return playCountThisSession; }
    void SetPlayCountAllTime(int _playCountAllTime);

    // Stage records (level 1 only).
    int GetClearStageNum(int level);
    void SetClearStageNum(int level, int stage);

    // State hooks, called by KZGameManager when the state starts.
    void StartHomeEndState();
    void StartPlayBeginState();
    void StartPlayDeadBeginState();
    void StartPlayEndState();

    // The local stores, for tools and tests.
    rt::SaveFile& SaveFileStore() { return saveFile; }
    rt::PreferenceStore& PreferenceStoreFile() { return preferences; }
    rt::ObscuredPreferenceStore& ObscuredStore() { return obscuredPreferences; }

    // Scratch value of the sudden reward offer, paid by the rewarded video.
    int currSuddenRewardADCoinCount = 0;

    // Leaderboard rows: the player's own all-time entry (stored) and the lists filled by the
    // leaderboard loads (never stored).
    static inline const KZLeaderboardUserData emptyLeaderboardUserData{"", "", -1, -1};
    KZLeaderboardUserData leaderboardLocalUserDataAllTime{};
    std::vector<KZLeaderboardUserData> lLeaderboardGlobalTopUserDataAllTime;
    std::vector<KZLeaderboardUserData> lLeaderboardGlobalAroundUserDataAllTime;
    std::vector<KZLeaderboardUserData> lLeaderboardFriendTopUserDataAllTime;
    std::vector<KZLeaderboardUserData> lLeaderboardGlobalTopUserDataWeekly;

private:
    // One value of the save file changed together with the coins.
    struct SaveChange {
        std::string key;
        const char* type;  // "bool", "int" or "long"
        int64_t value;
    };
    // The balance moved by `coinDelta` and `changes` in the save file, all or nothing across the
    // two files.
    void ChangeCoinsWithSave(int coinDelta, const std::vector<SaveChange>& changes);
    // Writes the changes a record lists; false when one of them is not on the disk yet.
    bool ApplySaveChanges(const nlohmann::json& changes);
    // The save-file half of a change cut short by a killed game, written now.
    void CompleteChangeUnderWay();
    int BalanceAfter(int coinDelta);
    // The mirrored write: the value in its local store, the local date stamp, the value in the
    // cloud, the cloud date stamp (the clock read again).
    void MirroredWriteSaveInt(const char* key, int value);
    void MirroredWriteSaveLong(std::string_view key, int64_t value);
    void StampLocalSaveDate();
    void StampCloudSaveDate();
    const char* UnlockedCountKey(KZCharacterType characterType) const;
    int CloudInt(std::string_view key);
    // Whether the cloud's `key` holds a better value than `value` and the player has not chosen:
    // the key is then handed to the cloud services manager and the cloud write is left out.
    bool KeepsBetterCloudValue(std::string_view key, int64_t value);
    bool KeepsBetterCloudFlag(std::string_view key, bool value);
    KZLeaderboardUserData LoadLeaderboardLocalUserData();

    std::string dataDirectory;
    bool isWritingChosenCopy = false;
    rt::CloudKeyValueStore& cloud;
    rt::GameService& gameService;
    KZDataGameLink& link;
    const rt::LocalClock& clock;
    rt::SaveFile saveFile;
    rt::PreferenceStore preferences;
    rt::ObscuredPreferenceStore obscuredPreferences;

    int playCountAllTime = 0;
    int playCountThisSession = 0;
    int lastRequestLureRatePlayCountAllTime = 0;
    int64_t bestScore = 0;
    bool isLastPlayScoreBest = false;
    std::array<int, StageLevelCount> arrClearStageNum{};
    // Plain in memory: a local memory editor is not a threat worth the cost on this platform.
    int currCoinObscured = 0;
    int64_t currScoreObscured = 0;
    int leaderboardScoreReportTryIndex = 0;
    int64_t lastReportedLeaderboardScore = 0;
    // A change whose save-file half did not reach the disk yet (a full disk): cleared at Save().
    bool changeUnderWay = false;
    // Whether a daily reward date far ahead of the clock was reported this session.
    bool reportedFutureRewardDate = false;
};
