#pragma once
// The driver's game service vocabulary:
//   get rank         the rank the navigation bar shows (null before one is shown, 999999 for none)
//   get leaderboard  the result screen's weekly rows as shown: [{"rank","name","score"}] x 4
//   get achievements [{"id","percent"}] for the eight achievements as the game last knew them
//   get player       the display name on the leaderboards
//   get board        the leaderboard screen's rows: [{"rank","name","score","own"}], the scope
namespace rt {
class Driver;
}

void AddGameServiceDriverCommands(rt::Driver& driver);
