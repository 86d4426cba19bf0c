/*
 * Measures how hard stages are by letting a bot play them in a headless copy of the game. For each
 * stage and seed it builds a new game on an empty save, boots it to the home screen, and lets the
 * bot try until it clears the stage or runs out of attempts. The outcomes are then summed into one
 * result per stage. Seeds run one after another and reuse one temporary folder, so each game must
 * be gone before the next starts.
 */
#include "StageBotTrial.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "bot/Bot.h"
#include "data/KZDataManager.h"
#include "flow/Game.h"
#include "flow/KZGameManager.h"
#include "platform/core/Random.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/resources/Resources.h"

namespace {

// The splash and the first home screen, before the bot takes over.
constexpr const char* StageBotTrialBoot = "wait 6";

// Outcome of one seed; clearSeconds is the length of the last run and counts only when cleared is
// true.
struct StageBotTrialAttempts {
    int attempts = 0;
    bool cleared = false;
    double clearSeconds = 0.0;
};

// One seed of one stage, on a fresh save in `folder`.
bool StageBotTrialPlaySeed(const StageBotTrialOptions& options, int stage, int seed,
                           const std::filesystem::path& folder, StageBotTrialAttempts& out,
                           std::string& error) {
    // Removes what an earlier seed or an interrupted process left, so no progress carries over.
    std::filesystem::remove_all(folder);
    // Seeded before the game is built, so that random draws during start-up come from this seed
    // too.
    rt::Random::Seed(static_cast<uint64_t>(seed));
    GameOptions gameOptions;
    gameOptions.dataDir = (folder / "data").string();
    gameOptions.cloudDir = (folder / "cloud").string();
    gameOptions.picturesDir = (folder / "pictures").string();
    gameOptions.notificationBus = "none";
    auto game = std::make_unique<Game>(std::make_unique<rt::HeadlessBackend>(), gameOptions);
    // The given folder goes ahead of the default roots, which stay in the list, and is set before
    // the boot commands run.
    if (!options.stageAssets.empty()) {
        std::vector<std::filesystem::path> roots{options.stageAssets};
        for (const auto& root : rt::Resources::DefaultRoots())
            roots.push_back(root);
        game->GetResources().SetRoots(roots);
    }
    {
        // The inner scope destroys the bot and the driver, which were given the game's engine,
        // before the game itself is reset.
        rt::Driver driver(game->GetEngine());
        game->AddDriverCommands(driver);
        driver.Execute(StageBotTrialBoot);
        const KZGameManager* manager = KZGameManager::Instance();
        if (manager == nullptr || manager->currGameState != KZGameState::Home) {
            error = "the game did not reach its home screen";
            return false;
        }
        // Records the stages before this one as cleared: a trial of stage 5 stores 4, and stage 1
        // stores 0.
        KZDataManager::Instance()->SetClearStageNum(options.level, stage - 1);

        BotOptions botOptions;
        botOptions.mode = BotMode::Stage;
        botOptions.seed = static_cast<uint64_t>(seed);
        botOptions.stageLevel = options.level;
        botOptions.stageNum = stage;
        Bot bot(driver, game->GetEngine(), botOptions);
        out = {};
        // Attempts of one seed go on in the same game with the same bot, so a retry is not a fresh
        // start.
        while (out.attempts < StageBotTrial::MaxAttempts && !out.cleared) {
            // False means the bot could not play, which ends the trial; a lost stage is an
            // ordinary run with cleared false.
            if (!bot.Run(error)) return false;
            const BotRunResult& run = bot.Report().runs.back();
            ++out.attempts;
            out.cleared = run.cleared;
            out.clearSeconds = run.durationSeconds;
        }
    }
    // The game goes first because its data, cloud and picture folders lie inside the folder
    // removed next.
    game.reset();
    std::filesystem::remove_all(folder);
    return true;
}

}  // namespace

bool StageBotTrial::Run(const StageBotTrialOptions& options, std::vector<StageBotTrialResult>& results,
                        std::string& error) {
    // The process id keeps tools running at the same time out of each other's saves.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("stage-tool-bot-" + std::to_string(::getpid()));
    for (int stage = options.firstStage; stage <= options.lastStage; ++stage) {
        StageBotTrialResult result;
        result.stage = stage;
        int attemptsOfClears = 0;
        double secondsOfClears = 0.0;
        for (int seed = 1; seed <= options.seeds; ++seed) {
            StageBotTrialAttempts attempts;
            // One failed seed ends the whole trial; results then holds just the stages finished
            // before it.
            if (!StageBotTrialPlaySeed(options, stage, seed, folder, attempts, error)) {
                error = "stage " + std::to_string(options.level) + "-" + std::to_string(stage) + ", seed " +
                        std::to_string(seed) + ": " + error;
                // A seed that fails returns before its own clean-up, so the folder is removed
                // here.
                std::filesystem::remove_all(folder);
                return false;
            }
            ++result.seeds;
            // A seed without a clear still counts in seeds but stays out of both means.
            if (!attempts.cleared) continue;
            ++result.clearedSeeds;
            if (attempts.attempts == 1) ++result.firstAttemptClears;
            attemptsOfClears += attempts.attempts;
            secondsOfClears += attempts.clearSeconds;
        }
        // Avoids dividing by zero when no seed cleared. If three of five seeds clear after 1, 2
        // and 3 attempts, the mean is 6 / 3 = 2, whatever the other two did.
        if (result.clearedSeeds > 0) {
            result.meanAttempts = static_cast<double>(attemptsOfClears) / result.clearedSeeds;
            result.meanClearSeconds = secondsOfClears / result.clearedSeeds;
        }
        results.push_back(result);
    }
    return true;
}

// The first-try share is taken over all seeds, while the means cover only those that cleared: 4
// first-attempt clears in 10 seeds print as 40%.
std::string StageBotTrial::Line(int level, const StageBotTrialResult& result) {
    char line[200];
    std::snprintf(
        line, sizeof line,
        "Lv %d-%-3d  bot attempts %.2f  first try %3.0f%%  cleared %d/%d within %d  clear run %.1f s", level,
        result.stage, result.meanAttempts,
        result.seeds > 0 ? 100.0 * result.firstAttemptClears / result.seeds : 0.0, result.clearedSeeds,
        result.seeds, MaxAttempts, result.meanClearSeconds);
    return line;
}
