// Recorded runs: the recordings kept in tests/replays end where they ended when made, a replay
// that goes another way says at which frame and what differed, a recording of driven play
// replays to the same state, and a broken file is refused with its line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/Game.h"
#include "flow/KZConst.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/GameTimeLocalClock.h"
#include "platform/services/EmbeddedGameService.h"
#include "platform/services/GameServicePlayer.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplayBackend.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayRun.h"

namespace {

// Text of a recording goes through ParseReplay into a ReplayFile, which PlayReplay plays in a game
// without a window, and the ReplayOutcome says whether the states agreed. The tests differ in
// where the text comes from: a kept file, a kept file with one tap cut out, or a file the recorder
// has just written. The header and format tests stop at the parser and start no game. Settings and
// the KZConst cache are shared by the whole process, so they are set again before each game is
// built.
const std::filesystem::path kReplayTestRecordings =
    std::filesystem::path(RT_TEST_FIXTURES) / ".." / "replays";

// A folder of the test's own, gone afterwards.
class ReplayTestFolder {
public:
    // The process id and the test's name together keep test processes running at the same time out
    // of each other's folders.
    explicit ReplayTestFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("replay-test-" + std::to_string(::getpid()) + "-" + name)) {
        // Process ids come round again, so a folder left by a run that broke off could be found
        // here; its saves would change how the game starts.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ReplayTestFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }
    // A game's options as the command line's, on fresh folders inside this one.
    GameOptions Options(const std::string& profile) const {
        // Each profile has its own subfolders. The round trip records under "record" and replays
        // under "replay" in one folder, so the replay does not start from the saves of the
        // recorded play.
        GameOptions options;
        options.dataDir = (path_ / profile / "data").string();
        options.cloudDir = (path_ / profile / "cloud").string();
        options.picturesDir = (path_ / profile / "pictures").string();
        options.notificationBus = "none";
        return options;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string and no error of its own; callers notice by
// checking for empty text or by the parser's refusal.
std::string ReplayTestRead(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses and plays in one step. When the text is refused, the parser's message is handed back as
// the difference, so a test that prints the difference shows either kind of failure.
ReplayOutcome ReplayTestPlay(const std::string& text, const std::string& name,
                             const ReplayTestFolder& folder) {
    ReplayFile file;
    std::string error;
    ReplayOutcome outcome;
    if (!ParseReplay(text, name, file, error)) {
        outcome.difference = error;
        return outcome;
    }
    // An earlier test in this process may have left other settings behind. The cache is cleared
    // after the load, so that constants are taken from the settings just read.
    rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
    KZConst::ResetCache();
    return PlayReplay(file, name, std::make_unique<rt::HeadlessBackend>(), folder.Options("replay"));
}

// Runs while the tests are being registered, to make one test for each recording. With the error
// code a missing folder gives an empty list instead of an exception at that point.
std::vector<std::string> ReplayTestRecordings() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kReplayTestRecordings, ec))
        if (entry.path().extension() == ".rrec") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the order of the tests the same on each
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

// The parameter is the recording's file name without its extension, as ReplayTestRecordings
// returns it.
class RecordedReplay : public ::testing::TestWithParam<std::string> {};

// A change in how the game plays shows here: the same input no longer reaches the recorded
// state (tools/record-replays records them again when the change is meant).
TEST_P(RecordedReplay, EndsInTheRecordedState) {
    const ReplayTestFolder folder(GetParam());
    const std::string path = (kReplayTestRecordings / (GetParam() + ".rrec")).string();
    const ReplayOutcome outcome = ReplayTestPlay(ReplayTestRead(path), path, folder);
    EXPECT_TRUE(outcome.same) << outcome.difference;
}

INSTANTIATE_TEST_SUITE_P(Kept, RecordedReplay, ::testing::ValuesIn(ReplayTestRecordings()),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "endless-waves" becomes "endless_waves". Two recordings
                             // that differ only in a dash and an underscore would clash.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The recordings cover what the release needs pinned: all of them are there.
TEST(RecordedReplays, AreAllKept) {
    // The suite above is built from whatever the folder holds, so a deleted recording would take
    // its test with it and nothing would fail. These four are therefore asked for by name.
    const std::vector<std::string> names = ReplayTestRecordings();
    for (const char* name : {"endless-waves", "stages", "continue", "purchase"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << ".rrec is missing";
}

// A replay that goes another way stops at the first check that differs and says what differed:
// without the purchase's "Yes" the balance at the end is the rewards' whole.
TEST(ReplayDifference, NamesTheFrameAndWhatDiffered) {
    std::string text = ReplayTestRead(kReplayTestRecordings / "purchase.rrec");
    ASSERT_FALSE(text.empty());
    ReplayFile file;
    std::string error;
    // The unchanged recording is parsed only for its end frame, which the expected message below
    // has to name.
    ASSERT_TRUE(ParseReplay(text, "purchase.rrec", file, error)) << error;
    // The last tap before the end is the back button; the one before it the purchase's Yes.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The spaces on both sides matter: a finger line goes on after "down", while a key line ends
    // with it and is not counted as a tap.
    std::vector<size_t> downs;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(" down ") != std::string::npos) downs.push_back(i);
    // With fewer than two taps the subtraction below would wrap round, as the sizes are unsigned.
    ASSERT_GE(downs.size(), 2u);
    const size_t yes = downs[downs.size() - 2];
    // Two lines go: the finger's down and the line after it, its up. This relies on the recorded
    // tap having no move line in between; an up left alone would be a different input.
    lines.erase(lines.begin() + static_cast<long>(yes), lines.begin() + static_cast<long>(yes) + 2);
    std::string changed;
    for (const std::string& line : lines)
        changed += line + "\n";

    const ReplayTestFolder folder("difference");
    const ReplayOutcome outcome = ReplayTestPlay(changed, "purchase.rrec", folder);
    EXPECT_FALSE(outcome.same);
    // No check line was cut, so the checks before the end must still agree for the difference to
    // be reported at the end frame.
    EXPECT_NE(
        outcome.difference.find("purchase.rrec: frame " + std::to_string(file.end.frame) + " (the end)"),
        std::string::npos)
        << outcome.difference;
    // The purchase costs 300: the recording ends with 450 - 300 = 150 coins, and without the "Yes"
    // all 450 remain.
    EXPECT_NE(outcome.difference.find("coins 450 where the recording has 150"), std::string::npos)
        << outcome.difference;
    EXPECT_NE(outcome.difference.find("the stores' values"), std::string::npos) << outcome.difference;
}

// What the recorder writes is what the player reads back: driven play with taps, a held half,
// a key pressed and released within one frame, the window going to the background and the
// calendar moved on replays to the same checks and end.
TEST(ReplayRoundTrip, DrivenPlayReplaysToTheSameState) {
    const ReplayTestFolder folder("round-trip");
    const std::string path = (folder.Path() / "driven.rrec").string();
    rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
    KZConst::ResetCache();
    // The recorder gets the seed and the clock's start in this header, and the game below is built
    // from the same two values. If they differed, the replay would start from another state than
    // the play did.
    ReplayFile start;
    start.seed = 5;
    start.clockTicks = rt::LocalClock::TicksFromLocalDate(2026, 12, 31, 23, 59, 50);  // the day turns over
    // Both seeds are set before the game is constructed, so that whatever it draws while starting
    // up already comes from them.
    rt::Random::Seed(start.seed);
    rt::GameServicePlayer::SeedNewPlayers(start.seed);
    {
        // The options hold a pointer to this clock, so it is declared before the game and outlives
        // it. The inner scope also ends the recorded game before the replay builds its own.
        rt::GameTimeLocalClock clock(start.clockTicks);
        GameOptions options = folder.Options("record");
        options.clock = &clock;
        auto backend = std::make_unique<ReplayBackend>(std::make_unique<rt::HeadlessBackend>());
        // The game takes over the backend on the next line, but the recorder still needs it as a
        // ReplayBackend, so the reference is taken before the move.
        ReplayBackend& replayBackend = *backend;
        Game game(std::move(backend), options);
        clock.Follow(&game.GetEngine());
        if (rt::EmbeddedGameService* service = game.GetEmbeddedGameService()) service->SetLockstep(true);
        ReplayRecorder recorder;
        std::string error;
        // Opened and added to the engine before the first driver command, so that no driven input
        // is missed.
        ASSERT_TRUE(recorder.Open(path, start, replayBackend, &clock, error)) << error;
        game.GetEngine().AddModule(&recorder);
        rt::Driver driver(game.GetEngine());
        game.AddDriverCommands(driver);
        for (const char* line :
             {"wait 6", "tap Infinity Btn", "wait 3", "tap Close Btn", "hold right", "frames 50",
              "release right", "hold left", "frames 20", "release left", "frames 10"})
            ASSERT_EQ(driver.Answer(line).value("ok", false), true) << line;
        // No frame is stepped between press and release, so both fall into the same frame.
        game.GetUi().Feed().PressKey(rt::Key::Right);
        game.GetUi().Feed().ReleaseKey(rt::Key::Right);
        driver.StepFrames(1);
        game.GetEngine().GetApplication().NotifyPause(true);
        driver.StepFrames(30);
        game.GetEngine().GetApplication().NotifyPause(false);
        // 20 hours are 72,000 seconds; at 10,000,000 ticks a second that is the 720000000000 in
        // the clock line looked for below.
        clock.AdvanceSeconds(20 * 3600.0);  // the driver's clock command: a day later
        // Steps on to frame 705, however many frames the waits above took, so that the check at
        // frame 600 is in the recording. The play before this must stay below 705 frames.
        driver.StepFrames(700 - game.GetEngine().GetTime().frameCount + 5);
        ASSERT_TRUE(recorder.Finish(game.GetEngine(), error)) << error;
        // The engine has only a pointer to the recorder, which is declared after the game and so
        // destroyed before it; it has to be taken out first.
        game.GetEngine().RemoveModule(&recorder);
    }
    // Without these lines the replay could agree simply because an input was not recorded, so the
    // text is first searched for each kind.
    const std::string text = ReplayTestRead(path);
    for (const char* part : {" down ", " up ", " key Right down\n", " pause on\n", " pause off\n",
                             " clock 720000000000\n", "600 check "})
        EXPECT_NE(text.find(part), std::string::npos) << "the recording has no \"" << part << "\"";
    const ReplayOutcome outcome = ReplayTestPlay(text, path, folder);
    EXPECT_TRUE(outcome.same) << outcome.difference;
}

// One refused text. The name becomes part of the test's name, so it holds only letters and digits.
struct BrokenReplay {
    const char* name;
    const char* body;     // after a good header, unless it starts with "road-trot"
    const char* message;  // a part of the refusal
};

class ReplayFileRefuses : public ::testing::TestWithParam<BrokenReplay> {};

constexpr const char* kReplayTestHeader =
    "road-trot replay 1\nseed 7\nclock 638400000000000000\nview 1080 1920\nlang en\nmotion full\n";
constexpr const char* kReplayTestEnd =
    "stores=0123456789abcdef cube=fedcba9876543210 road=0000000000000000 clock=0000000000000001 state=Home "
    "score=0 wave=1 coins=0 best=0 cycle=0 cars=0";

// A broken file is refused before anything plays: the file, the line and what was expected.
TEST_P(ReplayFileRefuses, WithTheLineAndWhatWasExpected) {
    std::string text = GetParam().body;
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the body brings its own first line.
    if (text.rfind("road-trot", 0) != 0) text = kReplayTestHeader + text;
    const std::string placeholder = "END";
    // Each search starts again from the beginning; it comes to an end because the inserted fields
    // do not contain "END" themselves.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
        text.replace(at, placeholder.size(), kReplayTestEnd);
    ReplayFile file;
    std::string error;
    EXPECT_FALSE(ParseReplay(text, "run.rrec", file, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, ReplayFileRefuses,
    ::testing::Values(
        BrokenReplay{"NotAReplay", "road-trot save 1\n", "run.rrec:1: expected \"road-trot replay 1\""},
        BrokenReplay{"NewerFormat", "road-trot replay 2\n", "run.rrec:1: the replay is in format version 2"},
        BrokenReplay{"Empty", "road-trot", "run.rrec:1: expected \"road-trot replay 1\""},
        BrokenReplay{"NoSeed", "road-trot replay 1\nclock 5\n", "run.rrec:2: expected seed N"},
        BrokenReplay{"CutInTheHeader", "road-trot replay 1\nseed 1\n", "the file ends before the clock line"},
        BrokenReplay{"BadMotion", "road-trot replay 1\nseed 1\nclock 0\nview 1 1\nlang en\nmotion some\n",
                     "run.rrec:6: expected motion full|reduced"},
        BrokenReplay{"FrameZero", "0 down 0 1 2\n5 end END\n", "run.rrec:7: expected FRAME WHAT"},
        BrokenReplay{"FramesGoBack", "9 down 0 1 2\n8 up 0 1 2\n9 end END\n",
                     "run.rrec:8: expected a frame from 9 on (frames never go back)"},
        BrokenReplay{"UnknownEvent", "3 jump 0\n5 end END\n", "run.rrec:7: expected down, move, up, key"},
        BrokenReplay{"FingerWithoutPosition", "3 down 0 12\n5 end END\n",
                     "run.rrec:7: expected FRAME down FINGER X Y"},
        BrokenReplay{"PositionNotANumber", "3 move 0 1e9999 4\n5 end END\n",
                     "run.rrec:7: expected FRAME move"},
        BrokenReplay{"UnknownKey", "3 key Hyper down\n5 end END\n",
                     "run.rrec:7: expected FRAME key NAME down|up"},
        BrokenReplay{"StepTooLong", "3 step 21\n5 end END\n", "run.rrec:7: expected FRAME step TICKS"},
        BrokenReplay{"CheckWithoutFields", "600 check stores=1\n605 end END\n",
                     "run.rrec:7: expected the fields stores="},
        BrokenReplay{"ShortHash",
                     "600 check stores=12 cube=fedcba9876543210 road=0000000000000000 clock=0000000000000001 "
                     "state=Home "
                     "score=0 wave=1 coins=0 best=0 cycle=0 cars=0\n605 end END\n",
                     "run.rrec:7: expected 16 hexadecimal digits after stores="},
        BrokenReplay{
            "FieldsOutOfOrder",
            "600 check cube=fedcba9876543210 stores=0123456789abcdef road=0000000000000000 "
            "clock=0000000000000001 state=Home score=0 wave=1 coins=0 best=0 cycle=0 cars=0\n605 end END\n",
            "run.rrec:7: expected the field stores= as field 1"},
        BrokenReplay{"StateNotAName",
                     "5 end stores=0123456789abcdef cube=fedcba9876543210 road=0000000000000000 "
                     "clock=0000000000000001 state=Home\x7f score=0 wave=1 coins=0 best=0 cycle=0 cars=0\n",
                     "run.rrec:7: expected a game state's name (up to 32 letters) after state="},
        BrokenReplay{"NoEnd", "3 down 0 1 2\n", "run.rrec:7: the file ends without its end line"},
        BrokenReplay{"AfterTheEnd", "5 end END\n6 up 0 1 2\n",
                     "run.rrec:8: expected nothing after the end line"}),
    [](const auto& info) { return std::string(info.param.name); });

// Comments, blank lines and Windows line ends are read past; what is there is read whole.
TEST(ReplayFileReads, EveryKindOfLine) {
    // Only the down line ends in a carriage return, so both kinds of line end are read in one
    // file.
    const std::string text = std::string(kReplayTestHeader) +
                             "# a comment\n\n3 down 900 540.5 790\r\n4 move 900 541 791\n5 up 900 541 791\n"
                             "6 key PadA down\n7 key Esc up\n8 pause on\n9 pause off\n10 step 2\n11 view 540 "
                             "960\n600 check " +
                             kReplayTestEnd + "\n605 end " + kReplayTestEnd + "\n";
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(ParseReplay(text, "run.rrec", file, error)) << error;
    EXPECT_EQ(file.seed, 7u);
    EXPECT_EQ(file.viewWidth, 1080);
    // Down, move, up, two keys, two pauses, step and view make nine. The check and the end are
    // kept apart from the events, so the step is at index 7 and the view at 8.
    ASSERT_EQ(file.events.size(), 9u);
    EXPECT_EQ(file.events[0].kind, ReplayEventKind::Down);
    EXPECT_EQ(file.events[0].finger, 900);
    EXPECT_FLOAT_EQ(file.events[0].x, 540.5f);
    EXPECT_EQ(file.events[3].key, rt::Key::PadA);
    EXPECT_EQ(file.events[4].kind, ReplayEventKind::KeyUp);
    EXPECT_EQ(file.events[7].ticks, 2);
    EXPECT_EQ(file.events[8].width, 540);
    ASSERT_EQ(file.checks.size(), 1u);
    EXPECT_EQ(file.checks[0].state.stores, 0x0123456789abcdefull);
    EXPECT_EQ(file.end.frame, 605);
    EXPECT_EQ(file.end.state.state, "Home");
}

}  // namespace
