#pragma once
// The driver's ad vocabulary: "get ads" (each format: wanted, shown, loaded per network, the
// cursor; the interstitial's request counter and last close; the video's state; the card on
// screen) and "ads ..." commands that make the simulated networks load, fail, play to the end,
// skip, close or be tapped on command, and switch them to the manual mode.
namespace rt {
class Driver;
}

void AddAdDriverCommands(rt::Driver& driver);
