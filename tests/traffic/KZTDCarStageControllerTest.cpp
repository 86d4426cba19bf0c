// A stage's timetable in the whole game: each car at its game time from PlayBegin, one per frame,
// in its listed lane with no gap test, a level without cars skipped, the schedule held by a
// pause and stopped by a death.
#include <gtest/gtest.h>

#include <vector>

#include "../stage/StageGameFixture.h"
#include "platform/core/Log.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarStageController.h"

namespace stage_test {
namespace {

constexpr const char* OpenRules = R"({"isBothDir":true,"cycle":9,"canAccel":true,"canBrake":true})";

class KZTDCarStageControllerTest : public StageGameFixture {
protected:
    struct Shown {
        int frame;
        double gameSeconds;  // after PlayBegin
        int lane;
        int level;
    };
    // Steps `frames` frames and notes every car that came onto the road.
    std::vector<Shown> Watch(int frames) {
        std::vector<Shown> shown;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = CarCount();
            driver->StepFrames(1);
            const KZTDCarContainer* container = KZTDCarContainer::Instance();
            // Cars are appended; the newest ones are at the end.
            int added = CarCount() - before;
            for (const KZTDCar* car = container->llUsingCar.Last(); car != nullptr && added > 0;
                 car = KZTDCarList::Previous(car), --added)
                shown.push_back({frame, GameTime() - playBeganAt, car->currLaneIndex(), car->level});
        }
        return shown;
    }
};

TEST_F(KZTDCarStageControllerTest, EntriesComeAtTheirTimesOnePerFrameInTheirLanes) {
    ReachHome();
    UseStage(
        1, OpenRules,
        R"({"items":[{"time":0,"level":1,"lane":5},{"time":0.1,"level":2,"lane":5},)"
        R"({"time":2.0,"level":1,"lane":6},{"time":2.0,"level":3,"lane":2},{"time":2.0,"level":4,"lane":0},)"
        R"({"time":2.5,"level":7,"lane":3},{"time":3.0,"level":1,"lane":3},{"time":6.0,"level":1,"lane":4}]})");
    rt::LogCapture log;
    StartStageFromHome(1);
    const std::vector<Shown> shown = Watch(4 * 60);
    ASSERT_EQ(shown.size(), 6u) << "the seven entries of the first 4 s, the level-7 one skipped";
    EXPECT_EQ(shown[0].frame, 1) << "time 0: the first frame after PlayBegin";
    EXPECT_EQ(shown[0].lane, 5);
    // The second car enters lane 5 while the first is still near the entry: no gap test.
    EXPECT_EQ(shown[1].lane, 5);
    EXPECT_GE(shown[1].gameSeconds, 0.1 - 1e-9);
    EXPECT_LT(shown[1].gameSeconds, 0.1 + 1.0 / 60.0 + 1e-9);
    // Three at 2.0: on three consecutive frames from 2.0 s on, in their listed lanes.
    EXPECT_GE(shown[2].gameSeconds, 2.0 - 1e-6);
    EXPECT_LT(shown[2].gameSeconds, 2.0 + 1.0 / 60.0);
    EXPECT_EQ(shown[3].frame, shown[2].frame + 1);
    EXPECT_EQ(shown[4].frame, shown[3].frame + 1);
    EXPECT_EQ((std::vector<int>{shown[2].lane, shown[3].lane, shown[4].lane}), (std::vector<int>{6, 2, 0}));
    EXPECT_EQ((std::vector<int>{shown[2].level, shown[3].level, shown[4].level}),
              (std::vector<int>{1, 3, 4}));
    // After the skipped level-7 entry the next one keeps its own time.
    EXPECT_GE(shown[5].gameSeconds, 3.0 - 1e-6);
    EXPECT_LT(shown[5].gameSeconds, 3.0 + 1.0 / 60.0);
    EXPECT_EQ(shown[5].lane, 3);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << "a level without cars is skipped silently";

    // A death stops the timetable: the 6.0 entry never comes.
    Manager()->StartPlayDeadBeginState();
    const int before = CarCount();
    EXPECT_TRUE(Watch(3 * 60).empty());
    EXPECT_LE(CarCount(), before);
}

// Paused for 10 s of real time, the timetable waits: the next cars come at their game times,
// 10 s later on the real clock.
TEST_F(KZTDCarStageControllerTest, APauseShiftsTheRemainingCarsByThePause) {
    ReachHome();
    UseStage(
        2, OpenRules,
        R"({"items":[{"time":0,"level":1,"lane":5},{"time":3.0,"level":1,"lane":6},{"time":4.0,"level":2,"lane":7}]})");
    StartStageFromHome(2);
    const double realStart = RealTime();
    ASSERT_TRUE(StepUntil(3 * 60, [&] { return GameTime() - playBeganAt >= 2.5; }));
    ASSERT_EQ(State(), "Play");
    ASSERT_EQ(CarCount(), 1);
    Manager()->PausePlayState(true);
    Run("wait 10");
    EXPECT_EQ(CarCount(), 1) << "nothing comes while paused";
    Manager()->ResumePlayState();
    const std::vector<Shown> shown = Watch(3 * 60);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GE(shown[0].gameSeconds, 3.0 - 1e-6);
    EXPECT_LT(shown[0].gameSeconds, 3.0 + 1.0 / 60.0);
    EXPECT_GE(shown[1].gameSeconds, 4.0 - 1e-6);
    EXPECT_LT(shown[1].gameSeconds, 4.0 + 1.0 / 60.0);
    const double realSecondsToSecondCar = RealTime() - realStart;
    EXPECT_GT(realSecondsToSecondCar, 13.0) << "3 s of play and the 10 s pause came before it";
}

// An empty timetable: no traffic; and a retry of the same stage plays it again from its start.
TEST_F(KZTDCarStageControllerTest, AnEmptyScheduleShowsNoCarAndARetryStartsOver) {
    ReachHome();
    UseStage(3, OpenRules, R"({"items":[]})");
    StartStageFromHome(3);
    Run("wait 4");
    EXPECT_EQ(CarCount(), 0);

    UseStage(4, OpenRules, R"({"items":[{"time":0.5,"level":1,"lane":8}]})");
    Manager()->StartHomeBeginState();
    Run("wait 1");
    ASSERT_EQ(State(), "Home");
    StartStageFromHome(4);
    Run("wait 1");
    EXPECT_EQ(CarCount(), 1);
    Manager()->StartPlayDeadBeginState();
    Run("wait 3");
    ASSERT_EQ(State(), "Result");
    Manager()->SetNextGameState(KZGameState::PlayBegin);
    Manager()->StartResultEndState();
    Run("wait 0.5");
    ASSERT_EQ(State(), "PlayBegin");
    const KZTDCarStageController* controller = KZTDCarContainer::Instance()->stageController;
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->stageCarDataIndex, 0);
    Run("wait 0.6");
    EXPECT_EQ(controller->stageCarDataIndex, 1) << "the retry showed the first entry again";
}

}  // namespace
}  // namespace stage_test
