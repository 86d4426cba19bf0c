#pragma once
// One-switch play: each press of the one switch moves the cube on to the next of
// walk -> run -> walk -> brake, and round again.
#include <cstdint>

enum class OneSwitchHold : uint8_t { None, Run, Brake };

struct OneSwitchCycle {
    static constexpr int StepCount = 4;
    int step = 0;  // 0 walk, 1 run, 2 walk, 3 brake

    void Press() { step = (step + 1) % StepCount; }
    void Reset() { step = 0; }
    OneSwitchHold Hold() const {
        return step == 1 ? OneSwitchHold::Run : step == 3 ? OneSwitchHold::Brake : OneSwitchHold::None;
    }
};
