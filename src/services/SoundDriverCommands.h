#pragma once
// The driver's sound vocabulary: `get sounds` (how often each effect has played, by short name)
// and `get music` ("Playing", "Paused", "Stopped" or "Muted").
namespace rt {
class Driver;
}

void AddSoundDriverCommands(rt::Driver& driver);
