#pragma once
// Who plays on this profile as far as the embedded game service is concerned: a random player
// identifier and a friendly display name ("Sunny Otter 42"), both made at the profile's first
// start and kept in the profile's folder as GameServicePlayer.json.
#include <string>

namespace rt {

struct GameServicePlayer {
    static constexpr const char* FileName = "GameServicePlayer.json";

    std::string playerId;
    std::string name;
    // False when the profile's folder does not hold this player yet (it could not be written):
    // the service saves it again later, so that the next start is the same player.
    bool saved = true;

    // Reads the profile's player, making (and saving) a new one when there is none or the file
    // does not read. A problem is logged; the player is always usable.
    static GameServicePlayer LoadOrCreate(const std::string& dataDirectory);
    // Writes the player to the profile's folder; false (logged unless `quiet`) when it cannot.
    bool Save(const std::string& dataDirectory, bool quiet = false) const;

    static std::string NewPlayerId();
    static std::string NewFriendlyName();
    // From now on new ids and names are drawn from this seed instead of the machine's entropy:
    // a recorded run and its replay make the same player.
    static void SeedNewPlayers(uint64_t seed);
    // A name as the service keeps it: trimmed, control characters dropped, at most MaxNameBytes
    // bytes (cut at a character boundary). Empty when nothing is left.
    static std::string CleanName(const std::string& name);
    static constexpr size_t MaxNameBytes = 24;
};

}  // namespace rt
