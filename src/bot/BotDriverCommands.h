#pragma once
// The bot as a driver command, so that a script can mix its runs with its own taps (the soak):
//   bot RUNS [endless|stage|stage:L-N] [seed=N] [continue]
// plays RUNS runs as `--bot` does (the bot's seed: N, else one more than the last bot command's,
// starting from 1; `continue`: it takes the continue offer once a run) and answers its report
// as "report". A bot that stops answers its error, with the runs before it in the log.
namespace rt {
class Driver;
class Engine;
}  // namespace rt

void AddBotDriverCommands(rt::Driver& driver, rt::Engine& engine);
