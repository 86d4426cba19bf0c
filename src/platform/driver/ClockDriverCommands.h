#pragma once
// The driver's calendar clock, when the game runs on one of its own (--clock DATE):
//   get clock               the local time now, "2027-01-02T09:30:15"
//   clock advance SECONDS   moves it on by SECONDS (back, when negative), at once
//   clock set DATE          sets it to DATE (the form --clock takes)
// Both commands answer the new time as "clock".
namespace rt {

class Driver;
class GameTimeLocalClock;

void AddClockCommands(Driver& driver, GameTimeLocalClock& clock);

}  // namespace rt
