/*
 * Starts a game the way a recording began, plays the recorded input into it and returns whether it
 * came to the same states. The order matters: the seeds, the calendar clock and the options are
 * set before the Game is constructed, and the player and the optional recorder are attached to the
 * finished game. Clock, game, player and recorder are locals, destroyed in reverse order, so the
 * clock outlives the game that was given its address.
 */
#include "replay/ReplayRun.h"

#include "platform/core/Random.h"
#include "platform/loop/GameTimeLocalClock.h"
#include "platform/services/EmbeddedGameService.h"
#include "platform/services/GameServicePlayer.h"
#include "platform/services/Localization.h"
#include "replay/ReplayBackend.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

ReplayOutcome PlayReplay(const ReplayFile& file, const std::string& fileName,
                         std::unique_ptr<rt::Backend> backend, GameOptions options,
                         const std::string& rerecordPath) {
    ReplayOutcome outcome;
    rt::Random::Seed(file.seed);
    rt::GameServicePlayer::SeedNewPlayers(file.seed);
    rt::GameTimeLocalClock clock(file.clockTicks);
    options.clock = &clock;
    // A language named on the command line is remembered in the save; one the desktop gave is not.
    options.language = file.languageChosen ? file.language : std::string();
    options.useDesktopLocale = false;
    options.desktopReducedMotion = file.desktopReducedMotion;
    options.notificationBus = "none";
    auto wrapped = std::make_unique<ReplayBackend>(std::move(backend));
    // Taken before the move below, which leaves wrapped empty; the player and the recorder still
    // need the backend the game now owns.
    ReplayBackend& replayBackend = *wrapped;
    Game game(std::move(wrapped), options);
    clock.Follow(&game.GetEngine());
    if (!file.languageChosen)
        if (const rt::Localization::Language* language =
                rt::Localization::Current().FindByCode(file.language))
            rt::Localization::Current().SetCurrentLanguage(language->name);
    // The leaderboards' answers come in the frames they came in when recorded.
    if (rt::EmbeddedGameService* service = game.GetEmbeddedGameService()) service->SetLockstep(true);
    ReplayPlayer player(file, fileName, game, replayBackend, clock);
    ReplayRecorder recorder;
    if (!rerecordPath.empty()) {
        player.SetKeepGoing(true);
        // If the new recording cannot be opened nothing is played, and same stays false.
        if (!recorder.Open(rerecordPath, file, replayBackend, &clock, outcome.writeError)) return outcome;
        game.GetEngine().AddModule(&recorder);
    }
    outcome.same = player.Run(outcome.difference);
    if (!rerecordPath.empty()) {
        recorder.Finish(game.GetEngine(), outcome.writeError);
        // The recorder is destroyed before the game, so the engine must let go of its pointer
        // first.
        game.GetEngine().RemoveModule(&recorder);
    }
    outcome.report = player.Report();
    return outcome;
}
