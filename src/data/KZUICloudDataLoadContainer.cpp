/*
 * Fills one card from either the local or the cloud getters of KZDataManager, and turns clicks on
 * its tick box into a choice reported to KZUICloudDataLoadPanel. Create fixes which copy the card
 * reads, so it has to run before Show. The card knows nothing of its sibling: the panel answers a
 * tick by unticking the other card, and later reads isSelected to decide which way the data goes.
 */
#include "data/KZUICloudDataLoadContainer.h"

#include <chrono>
#include <string>

#include "data/KZDataManager.h"
#include "data/KZUICloudDataLoadPanel.h"
#include "flow/KZGameManager.h"
#include "flow/KZGlobalFunctions.h"
#include "platform/core/LocalClock.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/KZSoundFXManager.h"

namespace {

std::string CloudCardCount(int count, int total) {
    return KZGlobalFunctions::GetModifiedNumberText(count) + " / " +
           KZGlobalFunctions::GetModifiedNumberText(total);
}

void CloudCardSet(rt::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

}  // namespace

void KZUICloudDataLoadContainer::Create(bool _isLocalData) {
    isLocalData = _isLocalData;
}

void KZUICloudDataLoadContainer::DateOf(int64_t ticks, int& year, int& month, int& day) {
    // A negative value would land before year 1, so it is shown as the first day instead.
    if (ticks < 0) ticks = 0;
    // Both sides are cut to whole days before subtracting, which drops the time of day. For 0
    // ticks this gives 0 - 719162 days, which the calendar turns into 1 January of year 1.
    const int64_t daysSinceUnixEpoch =
        ticks / rt::LocalClock::TicksPerDay - rt::LocalClock::UnixEpochTicks / rt::LocalClock::TicksPerDay;
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<int>(daysSinceUnixEpoch)}}};
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

void KZUICloudDataLoadContainer::Show() {
    UnSelect();
    ShowValues();
}

void KZUICloudDataLoadContainer::ShowValues() {
    KZDataManager* data = KZDataManager::Instance();
    if (data == nullptr) return;
    const int64_t date =
        isLocalData ? data->GetLocalSaveCloudServicesDate() : data->GetCloudSaveCloudServicesDate();
    auto count = [&](KZCharacterType type) {
        return isLocalData ? data->GetUnlockedCharacterCount(type)
                           : data->GetCloudSaveUnlockedCharacterCount(type);
    };
    const int coins = isLocalData ? data->GetCurrCoin() : data->GetCloudSaveCoin();
    const int64_t best = isLocalData ? data->GetBestScore() : data->GetCloudSaveBestScore();
    const int plays = isLocalData ? data->GetPlayCountAllTime() : data->GetCloudSavePlayCountAllTime();
    const int level = isLocalData ? data->GetUserLevel() : data->GetCloudSaveUserLevel();

    const KZGameManager* game = KZGameManager::Instance();
    CloudCardSet(coinCountText, KZGlobalFunctions::GetModifiedNumberText(coins));
    int year = 1, month = 1, day = 1;
    // A cloud copy that has no date yet reads as 0, so its card shows year 1, month 1, day 1.
    DateOf(date, year, month, day);
    CloudCardSet(yearNumText, std::to_string(year));
    CloudCardSet(monthNumText, std::to_string(month));
    CloudCardSet(dayNumText, std::to_string(day));
    CloudCardSet(patternCountText, CloudCardCount(count(KZCharacterType::Pattern),
                                                  game ? game->totalCharacterPatternCount : 0));
    CloudCardSet(faceCountText,
                 CloudCardCount(count(KZCharacterType::Face), game ? game->totalCharacterFaceCount : 0));
    CloudCardSet(flagCountText,
                 CloudCardCount(count(KZCharacterType::Flag), game ? game->totalCharacterFlagCount : 0));
    CloudCardSet(bestScoreText, KZGlobalFunctions::GetModifiedNumberText(best));
    CloudCardSet(playCountText, KZGlobalFunctions::GetModifiedNumberText(plays));
    CloudCardSet(userLevelText, KZGlobalFunctions::GetModifiedNumberText(level));
}

void KZUICloudDataLoadContainer::SetCheckColor(const glm::vec4& color) {
    if (checkImg != nullptr) checkImg->color = color;
}

// Doesn't tell the panel, so the panel can untick a card from its own selection handlers without
// being called back.
void KZUICloudDataLoadContainer::UnSelect() {
    isSelected = false;
    SetCheckColor(UnselectedColor);
}

void KZUICloudDataLoadContainer::OnClick() {
    KZSoundFXManager* sfx = KZSoundFXManager::Instance();
    KZUICloudDataLoadPanel* panel = KZUICloudDataLoadPanel::Instance();
    // During a load the tick must not move, because the panel is copying keys in the direction it
    // read from the cards.
    if (panel != nullptr && panel->isLoadingData) {
        if (sfx != nullptr) sfx->PlaySoundUIClickWarning();
        return;
    }
    if (sfx != nullptr) sfx->PlaySoundUIClickNormal();
    // A second click on a ticked card takes the choice back, and the panel then covers its Load
    // button again.
    if (isSelected) {
        UnSelect();
        if (panel != nullptr) panel->OnCheckboxUnselected();
        return;
    }
    isSelected = true;
    SetCheckColor(SelectedColor);
    if (panel == nullptr) return;
    if (isLocalData)
        panel->OnLocalSelected();
    else
        panel->OnServerSelected();
}
