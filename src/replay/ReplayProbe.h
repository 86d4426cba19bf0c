#pragma once
// What the running game holds, as a replay's checks compare it: a hash of every value in the
// save stores, a hash of the world (the clocks, the random source, the game state, the cube and
// every car on the road) and a few values a person can read. Taking it touches no heap memory
// of the game's own (the stores are read through SQLite), so a recorded bot run still counts no
// allocations in its frames of play.
#include "replay/ReplayFile.h"

namespace rt {
class Engine;
}

void ProbeReplayState(rt::Engine& engine, ReplayState& out);
