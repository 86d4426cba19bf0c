#pragma once
// A car as the bot sees it: what the driver's `get cars` reports, plus what the bot has learnt
// by watching it (its real speed, whether it has changed lane) and how it misjudges it.
#include <string>

struct BotCar {
    int lane = 0;
    int nextLane = 0;  // differs from lane while the car moves over
    float x = 0.0f;
    float z = 0.0f;
    float reportedSpeed = 0.0f;  // units per second along x, signed
    float measuredSpeed = 0.0f;  // from its positions over time; the reported one until seen twice
    bool measured = false;
    bool changesLane = false;  // a lane changer (it may move over once per showing)
    bool hasChanged = false;   // it has been seen moving over
    std::string kind;          // the car's class, as the driver names it

    // The bot's own misjudgement of this car: a factor on the speeds it believes, and whether it
    // has overlooked the car until it comes close.
    float perceivedSpeedFactor = 1.0f;
    bool overlooked = false;

    // Lanes 0 to 3 drive towards +x, lanes 4 to 8 towards -x.
    float Direction() const { return lane <= 3 ? 1.0f : -1.0f; }
    bool MayStillChangeLane() const { return changesLane && !hasChanged && nextLane == lane; }
};
