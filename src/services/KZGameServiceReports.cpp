/*
 * Passes each report on to the KZGameServiceManager that exists at the moment of the call. With
 * none, the report is dropped and not queued.
 */
#include "services/KZGameServiceReports.h"

#include "services/KZGameServiceManager.h"

void KZGameServiceReports::ReportScore(int64_t score) {
    if (KZGameServiceManager* manager = KZGameServiceManager::Instance())
        manager->ReportScore(static_cast<long>(score));
}

// The count is a running total, not an increment: the manager works out the percentages from it
// afresh, so the next report makes up for a dropped one.
void KZGameServiceReports::SubmitAchievementPlayCount(double totalPlayCount) {
    if (KZGameServiceManager* manager = KZGameServiceManager::Instance())
        manager->SubmitAchievementPlayCount(totalPlayCount);
}

void KZGameServiceReports::SubmitAchievementFaceUnlock(int unlockedCount) {
    if (KZGameServiceManager* manager = KZGameServiceManager::Instance())
        manager->SubmitAchievementFaceUnlock(unlockedCount);
}

void KZGameServiceReports::SubmitAchievementFlagUnlock(int unlockedCount) {
    if (KZGameServiceManager* manager = KZGameServiceManager::Instance())
        manager->SubmitAchievementFlagUnlock(unlockedCount);
}

void KZGameServiceReports::SubmitAchievementPatternUnlock(int unlockedCount) {
    if (KZGameServiceManager* manager = KZGameServiceManager::Instance())
        manager->SubmitAchievementPatternUnlock(unlockedCount);
}
