#pragma once
// What the running game holds, as a replay's checks compare it: hashes of every value in the
// save stores, of the cube, of the road (every car on it) and of the clocks, the game state and
// the random source, and a few values a person can read. Taking it touches no heap memory
// of the game's own (the stores are read through SQLite), so a recorded bot run still counts no
// allocations in its frames of play.
#include "replay/ReplayFile.h"

namespace rt {
class Engine;
}

void ProbeReplayState(rt::Engine& engine, ReplayState& out);
