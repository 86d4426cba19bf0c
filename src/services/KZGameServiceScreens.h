#pragma once
// The embedded game service of this machine, made for the game: it knows the game's
// achievements, and its screens are the game's leaderboard and achievement panels.
#include <memory>
#include <string>

namespace rt {
class EmbeddedGameService;
class LocalClock;
}  // namespace rt

std::unique_ptr<rt::EmbeddedGameService> MakeEmbeddedGameService(const std::string& sharedDirectory,
                                                                 const std::string& dataDirectory,
                                                                 const rt::LocalClock& clock);
