/*
 * Makes, reads and writes the identity that stands for one profile. LoadOrCreate drives the rest:
 * it reads the JSON record, passes the name through CleanName, draws whatever is missing and calls
 * Save when it had to draw something. Ids and names come from one shared random engine, so
 * SeedNewPlayers has to run before LoadOrCreate to fix a new player.
 */
#include "platform/services/GameServicePlayer.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace rt {
namespace {

constexpr std::array<const char*, 16> GameServicePlayerAdjectives = {
    "Sunny", "Brave", "Happy", "Swift",  "Lucky", "Jolly", "Clever", "Bold",
    "Merry", "Zippy", "Calm",  "Bright", "Fuzzy", "Quick", "Cosy",   "Plucky"};
constexpr std::array<const char*, 16> GameServicePlayerAnimals = {
    "Otter", "Panda", "Fox",   "Koala", "Tiger",  "Puffin", "Badger", "Lynx",
    "Gecko", "Hare",  "Moose", "Robin", "Turtle", "Beaver", "Owl",    "Yak"};

std::mt19937_64& GameServicePlayerEntropy() {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // The same names for the same inputs, so that a fuzzing run takes the same paths every time.
    static std::mt19937_64 engine{1};
#else
    static std::mt19937_64 engine{(static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                  std::random_device{}()};
#endif
    return engine;
}

}  // namespace

void GameServicePlayer::SeedNewPlayers(uint64_t seed) {
    GameServicePlayerEntropy().seed(seed);
}

std::string GameServicePlayer::NewPlayerId() {
    // The distribution covers every uint64_t value. Short values are padded to 16 hex digits, so
    // an id has 17 characters: a draw of 255 gives p00000000000000ff. The width lasts for one
    // output only, so it is set right before the draw.
    std::uniform_int_distribution<uint64_t> draw;
    std::ostringstream id;
    id << std::hex;
    id.width(16);
    id.fill('0');
    id << draw(GameServicePlayerEntropy());
    return "p" + id.str();
}

// 16 adjectives, 16 animals and 90 numbers make 23,040 names, so two players can share one and
// playerId has to tell them apart. The longest takes 16 bytes, within MaxNameBytes.
std::string GameServicePlayer::NewFriendlyName() {
    std::uniform_int_distribution<size_t> adjective(0, GameServicePlayerAdjectives.size() - 1);
    std::uniform_int_distribution<size_t> animal(0, GameServicePlayerAnimals.size() - 1);
    std::uniform_int_distribution<int> number(10, 99);
    auto& engine = GameServicePlayerEntropy();
    return std::string(GameServicePlayerAdjectives[adjective(engine)]) + " " +
           GameServicePlayerAnimals[animal(engine)] + " " + std::to_string(number(engine));
}

std::string GameServicePlayer::CleanName(const std::string& name) {
    std::string kept;
    // Compared as unsigned: the bytes of a multi-byte UTF-8 character are 0x80 and up, and would
    // be negative and dropped where char is signed.
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) kept += c;
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    if (kept.size() > MaxNameBytes) {
        // 23 ASCII letters and a two-byte character make 25 bytes: byte 24 is that character's
        // second byte, so the cut steps back to 23 and the whole character goes.
        size_t cut = MaxNameBytes;
        // Back to the start of a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xc0) == 0x80)
            --cut;
        kept.resize(cut);
        kept = kept.substr(0, kept.find_last_not_of(' ') + 1);
    }
    return kept;
}

GameServicePlayer GameServicePlayer::LoadOrCreate(const std::string& dataDirectory) {
    const std::string path = DataDirectory::Join(dataDirectory, FileName);
    GameServicePlayer player;
    std::ifstream in(path);
    if (in) {
        const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
        // is_object comes first because value() throws on other JSON types, including the
        // discarded value of a failed parse. A missing key reads as null and fails is_string.
        if (record.is_object() && record.value("playerId", nlohmann::json()).is_string() &&
            record.value("name", nlohmann::json()).is_string()) {
            player.playerId = record["playerId"].get<std::string>();
            player.name = CleanName(record["name"].get<std::string>());
        }
        if (player.playerId.empty())
            Log::Error("\"" + path + "\" does not hold a player; this profile starts as a new player");
    }
    // Taken before the gaps are filled. A record with an id but a name that cleans to nothing
    // keeps its id, gets a new name and is saved again.
    const bool made = player.playerId.empty() || player.name.empty();
    if (player.playerId.empty()) player.playerId = NewPlayerId();
    if (player.name.empty()) player.name = NewFriendlyName();
    if (made) player.saved = player.Save(dataDirectory);
    return player;
}

bool GameServicePlayer::Save(const std::string& dataDirectory, bool quiet) const {
    DataDirectory::Ensure(dataDirectory);
    const std::string path = DataDirectory::Join(dataDirectory, FileName);
    // Written beside the real file and renamed over it, so a write that fails leaves the previous
    // record in place.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"playerId", playerId}, {"name", name}}.dump() << "\n";
        if (!out.flush()) {
            out.close();
            std::remove(temporary.c_str());
            if (!quiet)
                Log::Error("\"" + temporary +
                           "\" cannot be written; the player is kept in memory and saved when the disk "
                           "takes it");
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        if (!quiet)
            Log::Error(
                "\"" + path +
                "\" cannot be replaced; the player is kept in memory and saved when the disk takes it");
        return false;
    }
    return true;
}

}  // namespace rt
