// The bot playing the whole game through the driver: runs that end in a hit, the result screen
// and home again, a sane report, and the same runs from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bot/Bot.h"
#include "bot/BotRollModel.h"
#include "flow/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/GameFixture.h"
#include "ui/settings/AccessOptions.h"

namespace {

class BotRunTest : public rt::test::GameFixture {
protected:
    // A fresh save and a new game whose random source starts from `seed`, as `--seed` does.
    void Reboot(uint64_t seed) {
        driver.reset();
        game.reset();
        std::filesystem::remove_all(dir);
        rt::Random::Seed(seed);
        GameOptions options;
        options.dataDir = (dir / "data").string();
        options.cloudDir = (dir / "cloud").string();
        game = std::make_unique<Game>(std::make_unique<rt::HeadlessBackend>(), options);
        driver = std::make_unique<rt::Driver>(game->GetEngine());
        game->AddDriverCommands(*driver);
    }
    ~BotRunTest() override { driver.reset(); }

    bool Play(int runs, uint64_t seed, BotReport& report, std::string& error) {
        BotOptions options;
        options.runs = runs;
        options.seed = seed;
        Bot bot(*driver, game->GetEngine(), options);
        const bool played = bot.Run(error);
        report = bot.Report();
        return played;
    }
    nlohmann::json Get(const std::string& names) {
        return nlohmann::json::parse(driver->Execute("get " + names));
    }

    std::unique_ptr<rt::Driver> driver;
};

// The cube the bot watches rolls as the bot's model has it: the angle read back from its centre
// climbs through each roll, and a walking roll lasts what the model says (plus the snap frame)
// at the bot's first guess of the walking speed, which is the first character's.
TEST_F(BotRunTest, TheRealCubeRollsAsTheBotBelieves) {
    Reboot(3);
    driver->Execute("wait 6");
    driver->Execute("tap Infinity Btn");
    driver->Execute("wait 2.4");
    // The first run's tutorial card holds game time; its close button takes taps once it is in.
    for (int i = 0; i < 30 && Get("timeScale")["timeScale"] == 0.0; ++i)
        driver->Execute("tap Close Btn");
    ASSERT_EQ(Get("state timeScale")["timeScale"], 1.0);

    BotRollModel model;
    std::vector<int> rollFrames;
    float lastAngle = -1.0f;
    int lastCell = -5, framesInRoll = 0;
    for (int frame = 0; frame < 200 && rollFrames.size() < 3; ++frame) {
        driver->Execute("frames 1");
        const nlohmann::json look = Get("cubeZ moveState");
        ASSERT_EQ(look["moveState"], "Walk");
        const BotRollModel::Pose pose = BotRollModel::PoseFromZ(look["cubeZ"].get<float>(), 1);
        ++framesInRoll;
        if (pose.cell != lastCell) {
            EXPECT_EQ(pose.cell, lastCell + 1);
            rollFrames.push_back(framesInRoll);
            framesInRoll = 0;
        } else {
            EXPECT_GT(pose.angle, lastAngle) << "frame " << frame;
        }
        lastCell = pose.cell;
        lastAngle = pose.angle;
    }
    ASSERT_EQ(rollFrames.size(), 3u);
    const double predicted = model.Seconds(0.0f, 90.0f, BotRollRates().walk) * 60.0 + 1.0;
    for (size_t i = 1; i < rollFrames.size(); ++i)  // the first roll began before the look started
        EXPECT_NEAR(rollFrames[i], predicted, 2.0) << "roll " << i;
}

// With the hold latch on, the bot taps the halves (a finger down for one frame) instead of holding
// them, through the same input as a player, and still dodges into the second wave.
TEST_F(BotRunTest, WithTheHoldLatchOnTheBotTapsItsWayIntoTheSecondWave) {
    Reboot(5);
    driver->Execute("wait 6");
    AccessOptions::Current().SetHoldLatch(true);
    BotReport report;
    std::string error;
    ASSERT_TRUE(Play(2, 5, report, error)) << error;
    ASSERT_EQ(report.runs.size(), 2u);
    int best = 0;
    for (const auto& run : report.runs)
        best = std::max(best, run.wave);
    EXPECT_GE(best, 2);
}

// Ten runs of a fresh save: each ends with a car, passes the result screen and goes home through
// it, with no error logged and no heap touched in play, and the report adds up. The first three
// are played again on a fresh game from the same seed and come out the same, frame for frame:
// the bot's thinking draws from its own source. (One test for both, and ten runs: a minute of
// play costs about 4 s in the sanitizer build, and twenty runs took CI on two cores to 13 min;
// `road-trot --headless --bot --runs 20` in a release build plays twenty in a few seconds.)
TEST_F(BotRunTest, TenRunsEachEndInAHitAndGoHomeAndTheSameSeedReplaysThem) {
    Reboot(11);
    // Today's challenges stay open: one completed in play costs that frame no allocation either.
    driver->Execute("wait 6");
    BotReport first, rest;
    std::string error;
    rt::LogCapture log;
    ASSERT_TRUE(Play(3, 11, first, error)) << error;
    ASSERT_TRUE(Play(7, 12, rest, error)) << error;
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << "no error in the log";
    std::vector<BotRunResult> runs = first.runs;
    runs.insert(runs.end(), rest.runs.begin(), rest.runs.end());
    ASSERT_EQ(runs.size(), 10u);
    int64_t best = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const BotRunResult& run = runs[i];
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_EQ(run.mode, BotMode::Endless);
        EXPECT_GE(run.wave, 1);
        EXPECT_GE(run.score, 38 * run.cycles) << "a cycle is two crossings of 19 points";
        EXPECT_LT(run.score, 38 * (run.cycles + 1));
        EXPECT_GE(run.coins, 0);
        EXPECT_FALSE(run.cleared);
        EXPECT_EQ(run.continues, 0) << "the bot never pays for a continue";
        EXPECT_GT(run.durationSeconds, 2.0) << "PlayBegin alone lasts 2 s";
        EXPECT_LT(run.durationSeconds, Bot::GiveUpSeconds);
        best = std::max(best, run.score);
    }
    EXPECT_EQ(Get("plays")["plays"], 10) << "every run began at the endless play button";
    EXPECT_EQ(Get("best")["best"], best);
    for (int i = 0; i < 60 && Get("state")["state"] != "Home"; ++i)
        driver->Execute("frames 1");
    EXPECT_EQ(Get("state")["state"], "Home") << "the last run went home too";

    EXPECT_GT(rest.frames, 0);
    EXPECT_GT(rest.updateMsP50, 0.0);
    EXPECT_LE(rest.updateMsP50, rest.updateMsP99);
#if !(defined(RT_NO_POOLS) && RT_NO_POOLS)
    EXPECT_EQ(first.allocationsPerPlayFrame, 0.0) << "play frames touch no heap";
    EXPECT_EQ(rest.allocationsPerPlayFrame, 0.0) << "play frames touch no heap";
#endif
    const nlohmann::ordered_json json = rest.ToJson();
    EXPECT_EQ(json["runs"].size(), 7u);
    for (const char* key :
         {"mode", "score", "wave", "coins", "cycles", "cleared", "continues", "durationSeconds"})
        EXPECT_TRUE(json["runs"][0].contains(key)) << key;
    EXPECT_TRUE(json["updateMs"].contains("p50") && json["updateMs"].contains("p99"));
    EXPECT_TRUE(json["allFramesMs"].contains("p50") && json["allFramesMs"].contains("p99"));
    EXPECT_GT(rest.allFramesMsP50, 0.0);
    EXPECT_TRUE(json.contains("frames") && json.contains("allocationsPerPlayFrame"));

    BotReport again;
    Reboot(11);
    driver->Execute("wait 6");
    ASSERT_TRUE(Play(3, 11, again, error)) << error;
    EXPECT_EQ(again.ToJson()["runs"], first.ToJson()["runs"]);
    EXPECT_EQ(again.frames, first.frames);
}

}  // namespace
