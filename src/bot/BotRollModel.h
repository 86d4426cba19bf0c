#pragma once
// What the bot knows of how the cube rolls: a quarter turn over its front edge that starts at
// the move state's speed and tips over ever faster (up to five times it), snapped to the next
// lane at the end; a crossing is ten rolls from z = -5 to z = +5, then back. From this it tells
// how long a part of a roll takes at a speed and where in its roll the cube is now, given the z
// of its centre that the driver reports.
#include <array>

class BotRollModel {
public:
    static constexpr float QuarterTurn = 90.0f;
    static constexpr float TipFactor = 5.0f;
    static constexpr int FirstCell = -5;  // the start sidewalk
    static constexpr int LastCell = 5;    // the far sidewalk

    BotRollModel();

    // The roll's speed factor at an angle (degrees into the quarter turn).
    static float SpeedFactor(float angle);
    // Seconds to roll from angle `from` to angle `to` (0 to 90) at `degreesPerSecond`.
    double Seconds(float from, float to, float degreesPerSecond) const;
    // The angle reached `seconds` after `from` at `degreesPerSecond` (at most 90).
    float AngleAfter(float from, double seconds, float degreesPerSecond) const;
    // The same two, for a caller that keeps the integral of the angles it rolls between
    // (Integral(angle)), as the planner does for the few angles a roll stops at: the answers are
    // exactly those of Seconds and AngleAfter.
    float Integral(float angle) const;
    static double SecondsBetween(float fromIntegral, float toIntegral, float degreesPerSecond);
    float AngleAfterFrom(float from, float fromIntegral, double seconds, float degreesPerSecond) const;

    // Where a roll stands: the cell it started from (the cube's snapped z), its direction (+1
    // away from the start, -1 back) and the angle rolled so far.
    struct Pose {
        int cell = FirstCell;
        int dir = 1;
        float angle = 0.0f;
    };
    // The pose from the cube's centre z, for a cube rolling in `dir`. The centre swings on a
    // circle about the front edge: z = cell + dir * (0.5 + 0.5 (sin a - cos a)).
    static Pose PoseFromZ(float z, int dir);
    // The lane a cell lies in (z = lane - 4), or -1 for the sidewalks.
    static int LaneOfCell(int cell);

private:
    static constexpr int kSteps = 512;
    // Integral of 1 / SpeedFactor over the turn so far, in quarter-turn units, at kSteps + 1
    // evenly spaced angles (integral_); Integral reads between them.
    float AngleOfIntegral(float value) const;
    std::array<float, kSteps + 1> integral_{};
};
