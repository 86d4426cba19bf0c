#pragma once
// A car that drives faster or slower than the standard speed. A fast one keeps looking 3 units
// ahead and drops to the standard speed, once and for the rest of its run, when it comes up
// behind a plain car.
#include "platform/routine/Routine.h"
#include "traffic/KZTDCar.h"

class KZTDCarMoveSpeedMultiplier : public KZTDCar {
public:
    // Set in the template: above 1 a fast car, below 1 a slow one.
    float moveSpeedMultiplier = 1.0f;
    // The multiplier has been applied at Show (lane changers: full speed is allowed).
    bool isMoveSpeedMultiplied = false;

    // How often a fast car looks ahead, and how far.
    static constexpr float FrontCarCheckInterval = 0.5f;
    static constexpr float FrontCarCheckDistance = 3.0f;

    void Show(int laneIndex, KZTDCar* _frontCar) override;
    void Hide() override;
    std::string_view ClassName() const override { return "KZTDCarMoveSpeedMultiplier"; }

protected:
    rt::Routine EnuCheckFontCarDistance();
};
