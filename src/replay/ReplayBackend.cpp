/*
 * Rounds the inner backend's frame time to 1 to 20 sixtieths, or returns the replay's set length.
 */
#include "replay/ReplayBackend.h"

#include <algorithm>
#include <cmath>

#include "replay/ReplayFile.h"

double ReplayBackend::BeginFrame() {
    const double real = inner_->BeginFrame();
    if (!replaying_)
        ticks_ =
            static_cast<int>(std::clamp<long>(std::lround(real / kTickSeconds), 1, ReplayFile::MaxStepTicks));
    return ticks_ * kTickSeconds;
}
