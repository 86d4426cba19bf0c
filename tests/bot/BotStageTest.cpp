// The bot plays the sixteen stages through the real screens (home, stage grid, preview, play),
// each from the save a player would have (the stages before it cleared), until it clears it:
// within 10 attempts, never holding a half whose move the stage forbids, with a report whose
// stage, cycles and cleared fields say what happened. The gentle first stages fall at the first
// attempt, the last ones take more: the table of attempts is printed. Four parts of four stages,
// so that the runs spread over the cores (each part is well under 30 s of CPU in the sanitizer
// build).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bot/Bot.h"
#include "data/KZDataManager.h"
#include "flow/Game.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/driver/Driver.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Node.h"
#include "stage/KZStageManager.h"
#include "support/GameFixture.h"
#include "world/play/KZUIPlayScreenLeftBtn.h"
#include "world/play/KZUIPlayScreenRightBtn.h"

namespace {

constexpr int MaxAttempts = 10;

// Watches every frame of play: a half held whose move the stage forbids is a broken rule.
class RuleWatch : public rt::Behaviour {
public:
    int forbiddenRunFrames = 0;
    int forbiddenBrakeFrames = 0;
    void Update() override {
        const KZGameManager* game = KZGameManager::Instance();
        KZStageManager* stages = KZStageManager::Instance();
        if (game == nullptr || stages == nullptr || game->IsInfinity() ||
            game->currGameState != KZGameState::Play)
            return;
        const KZStageConditionData* rules =
            stages->GetStageConditionData(game->currStageLevel, game->currStageNum);
        if (rules == nullptr) return;
        const KZUIPlayScreenRightBtn* right = KZUIPlayScreenRightBtn::Instance();
        const KZUIPlayScreenLeftBtn* left = KZUIPlayScreenLeftBtn::Instance();
        if (!rules->canAccel && right != nullptr && right->isPointerDown) ++forbiddenRunFrames;
        if (!rules->canBrake && left != nullptr && left->isPointerDown) ++forbiddenBrakeFrames;
    }
};

struct Part {
    int firstStage;
    uint64_t seed;
};

class BotStageTest : public rt::test::GameFixture, public ::testing::WithParamInterface<Part> {
protected:
    BotStageTest() : driver(std::make_unique<rt::Driver>(game->GetEngine())) {
        game->AddDriverCommands(*driver);
    }
    ~BotStageTest() override { driver.reset(); }
    std::unique_ptr<rt::Driver> driver;
};

TEST_P(BotStageTest, ClearsEachStageWithinTenAttemptsKeepingItsRules) {
    const Part part = GetParam();
    driver->Execute("wait 6");
    ASSERT_EQ(KZGameManager::Instance()->currGameState, KZGameState::Home);
    KZDataManager::Instance()->SetClearStageNum(1, part.firstStage - 1);
    RuleWatch* watch = game->GetEngine()
                           .Root()
                           .AddChild(std::make_unique<rt::Node>("Rule Watch"))
                           ->AddComponent<RuleWatch>();

    BotOptions options;
    options.mode = BotMode::Stage;  // the next stage not cleared, picked from the grid
    options.seed = part.seed;
    Bot bot(*driver, game->GetEngine(), options);
    rt::LogCapture log;
    KZStageManager* stages = KZStageManager::Instance();
    int totalAttempts = 0;
    std::string table;
    for (int stage = part.firstStage; stage < part.firstStage + 4; ++stage) {
        SCOPED_TRACE("stage 1-" + std::to_string(stage));
        const KZStageConditionData rules = *stages->GetStageConditionData(1, stage);
        int attempts = 0;
        BotRunResult last;
        while (attempts < MaxAttempts && !last.cleared) {
            std::string error;
            ASSERT_TRUE(bot.Run(error)) << error;
            last = bot.Report().runs.back();
            ++attempts;
            ASSERT_EQ(last.stage, "1-" + std::to_string(stage));
            EXPECT_EQ(last.mode, BotMode::Stage);
            EXPECT_EQ(last.score, 0) << "a stage run scores nothing";
            if (last.cleared) {
                EXPECT_EQ(last.cycles, rules.cycle) << "cleared at the goal";
            } else {
                EXPECT_LT(last.cycles, rules.cycle);
            }
        }
        totalAttempts += attempts;
        EXPECT_TRUE(last.cleared) << "not cleared in " << MaxAttempts << " attempts";
        EXPECT_EQ(KZDataManager::Instance()->GetClearStageNum(1), last.cleared ? stage : stage - 1);
        char row[160];
        std::snprintf(row, sizeof row,
                      "  1-%-3d  goal %d  %-7s run %s brake %s   attempts %2d   clear after %5.1f s\n", stage,
                      rules.cycle, rules.isBothDir ? "two-way" : "one-way", rules.canAccel ? "O" : "X",
                      rules.canBrake ? "O" : "X", attempts, last.durationSeconds);
        table += row;
    }
    std::printf("Stages %d-%d (bot seed %llu):\n%s", part.firstStage, part.firstStage + 3,
                static_cast<unsigned long long>(part.seed), table.c_str());
    EXPECT_EQ(watch->forbiddenRunFrames, 0) << "the bot held the right half where running is forbidden";
    EXPECT_EQ(watch->forbiddenBrakeFrames, 0) << "the bot held the left half where braking is forbidden";
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
#if !(defined(RT_NO_POOLS) && RT_NO_POOLS)
    EXPECT_EQ(bot.Report().allocationsPerPlayFrame, 0.0) << "a stage's play frames touch no heap";
#endif
    // The curve: the first stages are cleared at once, the last take more.
    if (part.firstStage == 1) {
        EXPECT_EQ(totalAttempts, 4) << "each gentle stage at the first attempt";
    }
    if (part.firstStage == 13) {
        EXPECT_GT(totalAttempts, 4) << "the hardest stages are not all cleared at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, BotStageTest,
                         ::testing::Values(Part{1, 21}, Part{5, 22}, Part{9, 23}, Part{13, 24}),
                         [](const ::testing::TestParamInfo<Part>& info) {
                             return "From" + std::to_string(info.param.firstStage);
                         });

}  // namespace
