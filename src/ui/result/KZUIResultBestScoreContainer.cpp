/*
 * Reads the best score afresh at each call and keeps it in bestScore; without a data manager the
 * target is 0.
 */
#include "ui/result/KZUIResultBestScoreContainer.h"

#include "data/KZDataManager.h"

int64_t KZUIResultBestScoreContainer::TakeTargetScore() {
    const KZDataManager* data = KZDataManager::Instance();
    bestScore = data != nullptr ? data->GetBestScore() : 0;
    return bestScore;
}
