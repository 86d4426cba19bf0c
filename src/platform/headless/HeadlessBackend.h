#pragma once
// No window, no clock: every frame lasts exactly 1/60 s and follows the last at once.
#include "platform/loop/Backend.h"

namespace rt {

class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    bool IsHeadless() const override { return true; }
    double BeginFrame() override { return kFrameSeconds; }
};

}  // namespace rt
