// A player who never touches the screen walks every crossing at the walking pace. No stage may
// clear that way: a stage that clears while the player does nothing teaches nothing. Every
// stage of the game is played hands off, with the walking paces of the character kinds (a flag
// walks faster than a pattern or a face) and a few traffic draws, and none may clear.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "StageGameFixture.h"
#include "data/KZCharacterType.h"
#include "platform/core/Random.h"
#include "stage/KZStageManager.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"

namespace {

// Each kind walks at its own pace (faces and patterns alike today, flags faster): one part each,
// so that the parts spread over the cores.
struct WalkingKind {
    const char* name;
    KZCharacterType type;
};
constexpr WalkingKind WalkingKinds[] = {
    {"pattern", KZCharacterType::Pattern}, {"face", KZCharacterType::Face}, {"flag", KZCharacterType::Flag}};
// The model a car level sends next, a lane changer's and a taxi's moves are drawn.
constexpr uint64_t TrafficSeeds[] = {1, 2, 3, 4};
// A walked cycle takes under 30 s; four of them and the 2 s start, with room to spare.
constexpr int MaxFramesPerRun = 60 * 150;

class HandsOffStageTest : public stage_test::StageGameFixture,
                          public ::testing::WithParamInterface<WalkingKind> {
protected:
    // Plays the stage from home without a touch; true if it cleared. `cycles` is how far the cube
    // got.
    bool PlayHandsOff(int stage, int& cycles) {
        Data()->SetPlayCountAllTime(5);  // past the first-play tutorial card
        Manager()->nextStageLevel = Manager()->currStageLevel = 1;
        Manager()->nextStageNum = Manager()->currStageNum = stage;
        Manager()->StartHomeEndState();
        const bool ended = StepUntil(MaxFramesPerRun, [this] {
            const KZGameState state = Manager()->currGameState;
            return state == KZGameState::PlayDeadBegin || state == KZGameState::PlayEnd;
        });
        EXPECT_TRUE(ended) << "stage 1-" << stage << " neither ended nor cleared";
        const bool cleared = Manager()->isStageClear;
        cycles = KZTDUserContainer::Instance()->character->cycle;
        // Through the result screen and home again.
        StepUntil(60 * 6, [] { return KZGameManager::Instance()->currGameState == KZGameState::Result; });
        EXPECT_EQ(State(), "Result");
        Manager()->SetNextGameState(KZGameState::HomeBegin);
        Manager()->StartResultEndState();
        StepUntil(60 * 2, [] { return KZGameManager::Instance()->currGameState == KZGameState::Home; });
        EXPECT_EQ(State(), "Home");
        return cleared;
    }
};

TEST_P(HandsOffStageTest, NoStageClearsWhileThePlayerNeverPresses) {
    const WalkingKind kind = GetParam();
    ReachHome();
    KZTDCharacter* cube = KZTDUserContainer::Instance()->character;
    cube->SetTexture(cube->arrTexture, kind.type);
    const float pace = cube->walkRotSpeed;
    const int stageCount = KZStageManager::Instance()->GetTotalStageCount(1);
    ASSERT_EQ(stageCount, 16);
    std::string table;
    for (int stage = 1; stage <= stageCount; ++stage) {
        std::string row = "  1-" + std::to_string(stage) + ", cycles done:";
        for (const uint64_t seed : TrafficSeeds) {
            SCOPED_TRACE("stage 1-" + std::to_string(stage) + ", seed " + std::to_string(seed));
            rt::Random::Seed(seed);
            int cycles = 0;
            const bool cleared = PlayHandsOff(stage, cycles);
            EXPECT_FALSE(cleared) << "cleared with the hands off";
            ASSERT_EQ(cube->walkRotSpeed, pace) << "the cube changed its kind between runs";
            row.append(" ").append(std::to_string(cycles)).append(cleared ? " (cleared)" : "");
        }
        table += row + "\n";
    }
    std::printf("Hands off, a %s walking at %.0f degrees/s:\n%s", kind.name, pace, table.c_str());
}

INSTANTIATE_TEST_SUITE_P(Kinds, HandsOffStageTest, ::testing::ValuesIn(WalkingKinds),
                         [](const ::testing::TestParamInfo<WalkingKind>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
