// The stage files: where they are, how they read (a missing key is false or 0, an unknown one
// ignored), the cache the several readers of one stage share, what a broken file does (a clear
// error, the stage unplayable, never a crash), the authoring writers, and the sixteen stages the
// game ships.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "StageFilesFixture.h"
#include "platform/core/Log.h"
#include "stage/JsonHelper.h"

namespace stage_test {
namespace {

class KZStageManagerTest : public StageFilesFixture {};

TEST_F(KZStageManagerTest, PathsTotalsAndCounts) {
    EXPECT_EQ(stages->GetStageConditionDataPathBehindResources(1, 12), "Data/Stage/Lv1/Condition/012");
    EXPECT_EQ(stages->GetStageCarDataPathBehindResources(1, 12), "Data/Stage/Lv1/Car/012");
    EXPECT_EQ(stages->GetStageConditionDataPathBehindResources(1, 100), "Data/Stage/Lv1/Condition/100");
    EXPECT_EQ(stages->GetStageCarDataPathBehindResources(3, 7), "Data/Stage/Lv3/Car/007");
    EXPECT_EQ(stages->GetTotalStageCount(1), 16);
    EXPECT_EQ(stages->GetTotalLevelCount(), 1);
    EXPECT_EQ(stages->maxStageCount(), 16);

    rt::LogCapture log;
    EXPECT_EQ(stages->GetTotalStageCount(2), 0) << "a level that does not exist has no stages";
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "level = 2 does not exist"));
    stages->arrLevelStageCount = {3, 0};
    stages->Create();
    EXPECT_EQ(stages->maxStageCount(), 3);
    stages->arrLevelStageCount = {0};
    stages->Create();
    EXPECT_EQ(stages->maxStageCount(), 1) << "at least one button";
}

TEST_F(KZStageManagerTest, TheCacheGivesTheSameObjectUntilAnotherStageIsAskedFor) {
    Write("Condition", 3, R"({"isBothDir":false,"cycle":3,"canAccel":true,"canBrake":true})");
    Write("Condition", 4, R"({"cycle":4})");
    Write("Car", 3, R"({"items":[{"time":0.5,"level":2,"lane":6}]})");
    const KZStageConditionData* first = stages->GetStageConditionData(1, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cycle, 3);
    // A change on disk is not seen while the cache holds the stage: it parsed once.
    Write("Condition", 3, R"({"cycle":9})");
    EXPECT_EQ(stages->GetStageConditionData(1, 3), first);
    EXPECT_EQ(stages->GetStageConditionData(1, 3)->cycle, 3);
    EXPECT_EQ(stages->GetStageConditionData(1, 4)->cycle, 4);
    EXPECT_EQ(stages->GetStageConditionData(1, 3)->cycle, 9) << "asked again after (1, 4): parsed again";

    const std::vector<KZStageCarData>* cars = stages->GetStageCarData(1, 3);
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(stages->GetStageCarData(1, 3), cars);
    ASSERT_EQ(cars->size(), 1u);
    EXPECT_DOUBLE_EQ((*cars)[0].time, 0.5);
    EXPECT_EQ((*cars)[0].level, 2);
    EXPECT_EQ((*cars)[0].lane, 6);
}

// Missing keys read as false or 0, unknown keys are ignored, and the array is kept in file
// order (not sorted).
TEST_F(KZStageManagerTest, MissingKeysAreFalseOrZeroAndUnknownKeysAreIgnored) {
    Write("Condition", 1, R"({"isBothDir":true,"cycle":2,"canAccel":true,"note":"hello","extra":[1,2]})");
    Write("Car", 1, R"({"items":[]})");
    Write("Condition", 2, "{}");
    Write("Car", 2,
          R"({"items":[{"time":3},{"level":4,"lane":1,"speed":9},{"time":1.5,"level":1,"lane":8}],"v":2})");
    Write("Car", 3, "{}");
    const KZStageConditionData* condition = stages->GetStageConditionData(1, 1);
    ASSERT_NE(condition, nullptr);
    EXPECT_TRUE(condition->isBothDir);
    EXPECT_EQ(condition->cycle, 2);
    EXPECT_TRUE(condition->canAccel);
    EXPECT_FALSE(condition->canBrake) << "no \"canBrake\": braking is not allowed";
    const std::vector<KZStageCarData>* empty = stages->GetStageCarData(1, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty()) << "{\"items\": []}: a stage without traffic";

    const KZStageConditionData* bare = stages->GetStageConditionData(1, 2);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->isBothDir || bare->canAccel || bare->canBrake);
    EXPECT_EQ(bare->cycle, 0);
    const std::vector<KZStageCarData>* cars = stages->GetStageCarData(1, 2);
    ASSERT_NE(cars, nullptr);
    ASSERT_EQ(cars->size(), 3u);
    EXPECT_DOUBLE_EQ((*cars)[0].time, 3.0);
    EXPECT_EQ((*cars)[0].level, 0);
    EXPECT_DOUBLE_EQ((*cars)[1].time, 0.0);
    EXPECT_EQ((*cars)[1].lane, 1);
    EXPECT_DOUBLE_EQ((*cars)[2].time, 1.5) << "file order, not sorted";
    EXPECT_TRUE(stages->GetStageCarData(1, 3)->empty()) << "no \"items\": no cars";
}

struct BrokenFile {
    const char* name;
    const char* kind;  // which file of stage 1 is broken
    const char* text;  // nullptr: the file is missing
    const char* expected;
};

class BrokenStageFileTest : public StageFilesFixture, public ::testing::WithParamInterface<BrokenFile> {};

// A broken file is one error line naming the file and what is wrong; the stage reads as null
// and is unplayable (the grid shows it locked); nothing crashes.
TEST_P(BrokenStageFileTest, GivesAClearErrorAndTheStageIsUnplayable) {
    const BrokenFile& c = GetParam();
    const std::string goodCondition = R"({"cycle":1,"canAccel":true,"canBrake":true})";
    const std::string goodCar = R"({"items":[{"time":1,"level":1,"lane":5}]})";
    const bool conditionBroken = std::string(c.kind) == "Condition";
    // Stage 1 here, in a root of its own: the game's own stage 1 must not shadow a missing file.
    stages->arrLevelStageCount = {16};
    resources.SetRoots({root});
    if (c.text != nullptr) Write(c.kind, 1, c.text);
    Write(conditionBroken ? "Car" : "Condition", 1, conditionBroken ? goodCar : goodCondition);

    rt::LogCapture log;
    std::string why;
    EXPECT_FALSE(stages->IsStagePlayable(1, 1, &why));
    const std::string path = std::string("Data/Stage/Lv1/") + c.kind + "/001";
    EXPECT_NE(why.find(path), std::string::npos) << why;
    EXPECT_NE(why.find(c.expected), std::string::npos) << why;
    ASSERT_EQ(log.Count(rt::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, path));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "stage 1-1 cannot be played"));
    EXPECT_FALSE(stages->IsStagePlayable(1, 1)) << "the answer is kept";
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1) << "and said once";

    if (conditionBroken) {
        EXPECT_EQ(stages->GetStageConditionData(1, 1), nullptr);
    } else {
        EXPECT_EQ(stages->GetStageCarData(1, 1), nullptr);
    }
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStageFileTest,
    ::testing::Values(
        BrokenFile{"MissingCondition", "Condition", nullptr, "is missing"},
        BrokenFile{"MissingCar", "Car", nullptr, "is missing"},
        BrokenFile{"TruncatedCondition", "Condition", R"({"isBothDir":true,"cyc)", "not valid JSON"},
        BrokenFile{"TruncatedCar", "Car", R"({"items":[{"time":1,"level":1,"la)", "not valid JSON"},
        BrokenFile{"CycleAsText", "Condition", R"({"cycle":"two"})",
                   "\"cycle\" must be a whole number, not the text \"two\""},
        // Long text is cut to 20 bytes, never inside a letter ("é" is two bytes from byte 19).
        BrokenFile{"CycleAsLongAccentedText", "Condition", R"({"cycle":"abcdefghijklmnopqrsé deux"})",
                   "not the text \"abcdefghijklmnopqrs...\""},
        BrokenFile{"CycleWithFraction", "Condition", R"({"cycle":2.5})",
                   "\"cycle\" must be a whole number, not the number 2.5"},
        BrokenFile{"BrakeAsNumber", "Condition", R"({"canBrake":1})",
                   "\"canBrake\" must be true or false, not the number 1"},
        BrokenFile{"ConditionArray", "Condition", R"([true,2,true,true])", "must hold one object"},
        BrokenFile{"ItemsNotArray", "Car", R"({"items":{"time":1}})",
                   "\"items\" must be an array, not an object"},
        BrokenFile{"CarNotObject", "Car", R"({"items":[{"time":1,"level":1,"lane":2},7]})",
                   "item 1: a car must be an object"},
        BrokenFile{"TimeAsText", "Car", R"({"items":[{"time":"1.5","level":1,"lane":2}]})",
                   "item 0: \"time\" must be a number"},
        BrokenFile{"LaneAsBool", "Car", R"({"items":[{"time":1,"level":1,"lane":true}]})",
                   "\"lane\" must be a whole number, not true"},
        BrokenFile{"Empty", "Car", "", "not valid JSON"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

// Files that read but leave the design table's ranges (a stage cleared at once, cars that never
// come or come nowhere): the loaders give what the file says, and the stage cannot be played.
TEST_F(KZStageManagerTest, AStageOutsideTheDesignRangesIsUnplayable) {
    const std::string goodCondition = R"({"cycle":1,"canAccel":true,"canBrake":true})";
    const std::string goodCar = R"({"items":[{"time":1,"level":1,"lane":5}]})";
    const BrokenFile cases[] = {
        BrokenFile{"EmptyCondition", "Condition", "{}", "goal of 0 cycles is outside 1 to 999"},
        BrokenFile{"NegativeCycle", "Condition", R"({"cycle":-1})", "goal of -1 cycles"},
        BrokenFile{"AbsurdCycle", "Condition", R"({"cycle":100000})", "goal of 100000 cycles"},
        BrokenFile{"LowestLane", "Car", R"({"items":[{"time":1,"level":1,"lane":-2147483648}]})",
                   "car 0 is on lane -2147483648, outside 0 to 8"},
        BrokenFile{"LaneNine", "Car", R"({"items":[{"time":1,"level":1,"lane":9}]})", "lane 9"},
        BrokenFile{"LevelZero", "Car", R"({"items":[{"time":1,"lane":2}]})",
                   "car 0 has level 0, outside 1 to 6"},
        BrokenFile{"LevelSeven", "Car",
                   R"({"items":[{"time":1,"level":1,"lane":2},{"time":2,"level":7,"lane":2}]})",
                   "car 1 has level 7"},
        BrokenFile{"AbsurdTime", "Car", R"({"items":[{"time":1e308,"level":1,"lane":2}]})", "car 0 comes at"},
        BrokenFile{"NegativeTime", "Car", R"({"items":[{"time":-1,"level":1,"lane":2}]})",
                   "car 0 comes at -1"},
        BrokenFile{"TimeOutOfOrder", "Car",
                   R"({"items":[{"time":5,"level":1,"lane":2},{"time":4,"level":1,"lane":2}]})",
                   "car 1 comes at 4 s, not between the previous car's 5 s"}};
    resources.SetRoots({root});
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const BrokenFile& c = cases[i];
        const bool conditionBroken = std::string(c.kind) == "Condition";
        const int stage = i + 1;
        Write("Condition", stage, conditionBroken ? c.text : goodCondition);
        Write("Car", stage, conditionBroken ? goodCar : c.text);
        rt::LogCapture log;
        std::string why;
        EXPECT_FALSE(stages->IsStagePlayable(1, stage, &why)) << c.name;
        char path[64];
        std::snprintf(path, sizeof path, "Data/Stage/Lv1/%s/%03d", c.kind, stage);
        EXPECT_NE(why.find(path), std::string::npos) << c.name << ": " << why;
        EXPECT_NE(why.find(c.expected), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 1) << c.name;
    }
    std::string why;
    Write("Condition", 12, goodCondition);
    Write("Car", 12, goodCar);
    EXPECT_TRUE(stages->IsStagePlayable(1, 12, &why)) << why;
}

// A car file as the game's writer makes it reads back the same, through the one-field wrapper.
TEST_F(KZStageManagerTest, JsonHelperRoundTripsThroughTheWrapper) {
    const std::vector<KZStageCarData> cars = {{1.0, 5, 5}, {1.5, 4, 8}, {2.25, 1, 0}};
    const std::string compact = JsonHelper::ToJson(cars);
    EXPECT_EQ(compact.substr(0, 40), R"({"items":[{"time":1.0,"level":5,"lane":5)");
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    EXPECT_NE(JsonHelper::ToJson(cars, true).find("\n    \"items\""), std::string::npos);
    std::vector<KZStageCarData> back;
    std::string why;
    ASSERT_TRUE(JsonHelper::FromJson(JsonHelper::ToJson(cars, true), back, why)) << why;
    ASSERT_EQ(back.size(), cars.size());
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_DOUBLE_EQ(back[i].time, cars[i].time);
        EXPECT_EQ(back[i].level, cars[i].level);
        EXPECT_EQ(back[i].lane, cars[i].lane);
    }
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The authoring writers: the starting condition in its compact form, the built-in timetable
// (which passes its own checks), and one error line per fault of a timetable, written anyway.
TEST_F(KZStageManagerTest, AuthoringWritersWriteTheStartingFilesAndCheckTimetables) {
    rt::LogCapture log;
    EXPECT_FALSE(stages->SaveStageConditionData(1, 7)) << "no project folder in the game";
    stages->authoringDataFolder = (root / "project").string();
    ASSERT_TRUE(stages->SaveStageConditionData(1, 7));
    ASSERT_TRUE(stages->SaveStageCarData(1, 7));
    const std::filesystem::path base = root / "project" / "KAZEMO" / "Resources" / "Data" / "Stage" / "Lv1";
    EXPECT_EQ(ReadAll(base / "Condition" / "007.txt"),
              R"({"isBothDir":true,"cycle":2,"canAccel":true,"canBrake":true})");
    std::vector<KZStageCarData> cars;
    std::string why;
    ASSERT_TRUE(JsonHelper::FromJson(ReadAll(base / "Car" / "007.txt"), cars, why)) << why;
    ASSERT_EQ(cars.size(), 14u);
    EXPECT_DOUBLE_EQ(cars.back().time, 9.9);
    EXPECT_FALSE(log.Contains(rt::LogLevel::Error, "Error!!!")) << "the built-in timetable is sound";

    const std::vector<KZStageCarData> faulty = {{2.0, 1, 1}, {2.0, 7, 2}, {1.5, 3, 9}};
    EXPECT_EQ(KZStageManager::CheckStageCarData(faulty), 3);
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error, "Car level Error!!! \n1 : level = 7 is bigger than MaxCarLevel."));
    EXPECT_TRUE(
        log.Contains(rt::LogLevel::Error,
                     "Car show time order Error!!! \n2 : time = 1.5 must be bigger than previous index's."));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Car lane Error!!! \n2 : lane = 9 is bigger than 8."));
    EXPECT_FALSE(log.Contains("0 : time")) << "an equal time is accepted";
}

// The sixteen stages of the game read, keep to the timetable rules, last long enough for their
// goal, keep one-way stages to the lanes the one-way view shows, and together use every rule and
// every car level. Their difficulty is the bot's test.
TEST_F(KZStageManagerTest, TheShippedStagesReadAndUseEveryRuleAndEveryCarLevel) {
    rt::LogCapture log;
    std::set<int> goals, levels;
    bool oneWay = false, twoWay = false, noRun = false, noBrake = false;
    for (int stage = 1; stage <= 16; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_TRUE(stages->IsStagePlayable(1, stage));
        const KZStageConditionData rules = *stages->GetStageConditionData(1, stage);
        const std::vector<KZStageCarData>& cars = *stages->GetStageCarData(1, stage);
        EXPECT_EQ(KZStageManager::CheckStageCarData(cars), 0);
        EXPECT_GE(rules.cycle, 1);
        EXPECT_TRUE(rules.canAccel || rules.canBrake) << "a stage that allows neither leaves nothing to play";
        ASSERT_FALSE(cars.empty());
        // A walked cycle takes about 20 s: the traffic lasts for the goal, walking.
        EXPECT_GE(cars.back().time, rules.cycle * 20.0);
        for (const KZStageCarData& car : cars) {
            EXPECT_GE(car.level, 1);
            EXPECT_GE(car.lane, rules.isBothDir ? 0 : 4) << "a one-way stage keeps to the lanes towards -x";
            levels.insert(car.level);
        }
        goals.insert(rules.cycle);
        (rules.isBothDir ? twoWay : oneWay) = true;
        noRun = noRun || !rules.canAccel;
        noBrake = noBrake || !rules.canBrake;
    }
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(goals.count(1) && goals.count(2) && goals.count(3) && *goals.rbegin() > 3)
        << "goals 1 to 3 and more";
    EXPECT_TRUE(oneWay && twoWay && noRun && noBrake);
}

}  // namespace
}  // namespace stage_test
