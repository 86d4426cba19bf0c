#pragma once
// The cycle of the game, in order.
enum class KZGameState {
    None = -1,
    HomeBegin = 0,
    Home = 1,
    HomeEnd = 2,
    PlayBegin = 3,
    Play = 4,
    PlayDeadBegin = 5,
    PlayEnd = 6,
    ResultBegin = 7,
    Result = 8,
    ResultEnd = 9,
    End = 10,
};

// The plain name ("PlayBegin") that log lines and the driver use.
const char* ToString(KZGameState state);
