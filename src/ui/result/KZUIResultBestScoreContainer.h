#pragma once
// The result screen's best score box: counts up to the best score (which already includes the
// run that just ended).
#include <cstdint>

#include "ui/result/KZUIResultScoreContainer.h"

class KZUIResultBestScoreContainer : public KZUIResultScoreContainer {
public:
    int64_t bestScore = 0;

protected:
    int64_t TakeTargetScore() override;
};
