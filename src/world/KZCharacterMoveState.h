#pragma once
// How fast the cube rolls: the player's choice (run, walk, brake) or the forced slow roll of an
// empty stamina bar.
enum class KZCharacterMoveState { None = -1, Brake = 0, Slow = 1, Walk = 2, Run = 3, End = 4 };

// The plain name ("Run") that log lines and the driver use.
const char* ToString(KZCharacterMoveState state);
