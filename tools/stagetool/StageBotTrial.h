#pragma once
// How hard the stages play: the built-in bot plays each stage from the save a player would have
// (the stages before it cleared, a fresh save otherwise), once per seed, until it clears it or
// has failed `MaxAttempts` times, and the attempts it needed are averaged over the seeds. The
// stage files' design table (assets/Data/Stage/Lv1/README.md) gives these figures.
//
// Each seed is a fresh game on a save of its own in a temporary folder, seeded with the same
// number for the game's random source and the bot's, so a run of the tool gives the same
// figures every time for the same files.
#include <filesystem>
#include <string>
#include <vector>

struct StageBotTrialOptions {
    int level = 1;
    int firstStage = 1;
    int lastStage = 1;
    int seeds = 32;
    // Searched for the stage files before the game's own asset roots (empty: the game's files).
    std::filesystem::path stageAssets;
};

struct StageBotTrialResult {
    int stage = 0;
    int seeds = 0;
    int clearedSeeds = 0;  // cleared within MaxAttempts
    int firstAttemptClears = 0;
    double meanAttempts = 0.0;  // over the seeds that cleared
    double meanClearSeconds = 0.0;
};

class StageBotTrial {
public:
    static constexpr int MaxAttempts = 10;

    // Plays the stages; false with a message when a game did not let the bot go on.
    static bool Run(const StageBotTrialOptions& options, std::vector<StageBotTrialResult>& results,
                    std::string& error);
    // One line per stage, as the tool prints them.
    static std::string Line(int level, const StageBotTrialResult& result);
};
