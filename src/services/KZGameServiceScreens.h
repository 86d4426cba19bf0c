#pragma once
// The embedded game service of this machine, made for the game: it knows the game's
// achievements, and its screens are the game's leaderboard and achievement panels.
#include <memory>
#include <string>

#include <cstdint>
#include <functional>

namespace rt {
class EmbeddedGameService;
class LocalClock;
class OnlineSession;
class ServerGameService;
}  // namespace rt

std::unique_ptr<rt::EmbeddedGameService> MakeEmbeddedGameService(const std::string& sharedDirectory,
                                                                 const std::string& dataDirectory,
                                                                 const rt::LocalClock& clock);

// The same for the online service of road-trot-server; `runMilliseconds` is the length of the
// run whose score is reported.
std::unique_ptr<rt::ServerGameService> MakeServerGameService(rt::OnlineSession& session,
                                                             std::function<int64_t()> runMilliseconds);
