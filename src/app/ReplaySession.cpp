/*
 * Carries a recorded run from launch to exit, and plays one back. Recording goes Prepare, Start,
 * Finish: Prepare wraps the backend and keeps the seed and start time, Start writes these into the
 * new recording and hooks the recorder into the engine, and Finish completes the recording and
 * unhooks it. For a replay, PrepareReplay settles the folders in the options first; RunReplay then
 * loads the recording, plays it and turns the outcome into a report and an exit code.
 */
#include "app/ReplaySession.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/ReportFile.h"
#include "data/KZDataManager.h"
#include "flow/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/loop/GameTimeLocalClock.h"
#include "platform/services/EmbeddedGameService.h"
#include "platform/services/GameServicePlayer.h"
#include "platform/services/Localization.h"
#include "platform/storage/DataDirectory.h"
#include "replay/ReplayBackend.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRun.h"

namespace {
void ReplaySessionSay(const std::string& text) {
    std::fprintf(stderr, "road-trot: %s\n", rt::Log::Escaped(text).c_str());
}
}  // namespace

ReplayFolders::~ReplayFolders() {
    // The root stays empty until Make succeeds, so folders named on the command line are never
    // deleted here.
    if (root_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

bool ReplayFolders::Make(std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "road-trot-replay-XXXXXX").string();
    // mkdtemp creates the folder and replaces the six X in the string's own buffer:
    // /tmp/road-trot-replay-XXXXXX may become /tmp/road-trot-replay-a1B2c3.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "a folder for the replay could not be made in " + base.string() + ": " +
                std::error_code(errno, std::generic_category()).message();
        return false;
    }
    root_ = pattern;
    return true;
}

bool PrepareReplay(CommandLine& options, ReplayFolders& folders, std::string& error) {
    ReplayFile file;
    // Loaded only to refuse a bad recording early; the contents are dropped and RunReplay reads
    // the file again.
    if (!LoadReplay(options.replayFile, file, error)) return false;
    // The options are changed in place, so the caller's later steps see the chosen folders. With
    // only a data folder given, just the cloud goes under the temporary root; with both given,
    // nothing is made.
    if (options.dataDir.empty() || options.cloudDir.empty()) {
        if (!folders.Make(error)) return false;
        if (options.dataDir.empty()) options.dataDir = folders.Root() + "/data";
        // Never the cloud every profile of this user shares: its copy would differ from the recording's.
        if (options.cloudDir.empty()) options.cloudDir = folders.Root() + "/cloud";
    }
    return true;
}

std::unique_ptr<rt::Backend> RecordingSession::Prepare(std::unique_ptr<rt::Backend> backend,
                                                       GameOptions& gameOptions, uint64_t seed,
                                                       const rt::GameTimeLocalClock* clock) {
    if (!Active()) return backend;
    seed_ = seed;
    desktopReducedMotion_ = gameOptions.desktopReducedMotion;
    // A fresh profile's player (id and name, kept in the save) is drawn the same in the replay.
    rt::GameServicePlayer::SeedNewPlayers(seed);
    // A replay starts on a fresh folder: one made on a save of its own needs a copy of that save.
    const std::string dataDir = rt::DataDirectory::Resolve(gameOptions.dataDir);
    std::error_code ec;
    if (std::filesystem::exists(rt::DataDirectory::Join(dataDir, KZDataManager::SaveFilePath), ec))
        rt::Log::Warning("the recording " + path_ + " starts from the save in " + dataDir +
                         ": replay it on a copy of that folder (--replay " + path_ + " --data-dir COPY)");
    clock_ = clock;
    startTicks_ = clock != nullptr ? clock->StartTicks() : rt::LocalClock::System().NowTicks();
    auto wrapped = std::make_unique<ReplayBackend>(std::move(backend));
    // Ownership leaves with the returned pointer. This raw one is kept for Start and is good only
    // while the new owner keeps the backend alive.
    backend_ = wrapped.get();
    return wrapped;
}

bool RecordingSession::Start(Game& game, std::string& error) {
    if (!Active()) return true;
    ReplayFile start;
    start.seed = seed_;
    start.clockTicks = startTicks_;
    start.language = rt::Localization::Current().CurrentCode();
    start.languageChosen = rt::Localization::Current().chosenOnCommandLine;
    start.desktopReducedMotion = desktopReducedMotion_;
    // Opening comes before the changes to the game, so a failure leaves it without lockstep and
    // without the module. Prepare must have run, or backend_ is still null here.
    if (!recorder_.Open(path_, start, *backend_, clock_, error)) return false;
    if (rt::EmbeddedGameService* service = game.GetEmbeddedGameService()) service->SetLockstep(true);
    // The engine is given the address of a member, so the session must stay alive until Finish
    // removes the module.
    game.GetEngine().AddModule(&recorder_);
    return true;
}

bool RecordingSession::Finish(Game& game, std::string& error) {
    if (!Active()) return true;
    const bool written = recorder_.Finish(game.GetEngine(), error);
    // The module is removed even when writing failed; the result was kept above for the caller.
    game.GetEngine().RemoveModule(&recorder_);
    if (written) rt::Log::Info("the run is recorded in " + path_);
    return written;
}

int RunReplay(std::unique_ptr<rt::Backend> backend, const CommandLine& options, GameOptions gameOptions) {
    ReplayFile file;
    std::string error;
    if (!LoadReplay(options.replayFile, file, error)) {
        ReplaySessionSay(error);
        return 2;
    }
    // --record beside --replay re-records: the same input, the checks of the game as it is now.
    const ReplayOutcome outcome =
        PlayReplay(file, options.replayFile, std::move(backend), std::move(gameOptions), options.recordFile);
    // A difference or a failed re-recording gives 1, but the report still goes out below. A report
    // file that cannot be written gives 1 even after a matching replay.
    int code = outcome.same ? 0 : 1;
    if (!outcome.writeError.empty()) {
        ReplaySessionSay(outcome.writeError);
        code = 1;
    }
    if (!outcome.same) ReplaySessionSay("the replay differs from its recording: " + outcome.difference);
    const std::string text = outcome.report.ToJson().dump() + "\n";
    if (options.reportFile.empty() || options.reportFile == "-") {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    } else if (!WriteReportFile(options.reportFile, text, error)) {
        ReplaySessionSay(error);
        return 1;
    }
    return code;
}
