// The world container passes each hook to the world's parts in the fixed order of its table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "stage/KZTDCanvas.h"

namespace world_test {
namespace {

// The log is a function-local static because the trace lambda in SetUp captures nothing and so
// cannot reach a fixture member. It outlives each test, which is why SetUp clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// One row of the table. call is a plain function pointer, so the lambdas in the rows cannot
// capture. hook serves twice, as the prefix of each expected log entry and as the test's name, so
// it must be unique among the rows and hold only characters that gtest accepts in a name.
struct BroadcastCase {
    const char* hook;
    void (*call)(KZTDContainer&);
    std::vector<std::string> parts;
};

class BroadcastOrderTest : public WorldFixture, public ::testing::WithParamInterface<BroadcastCase> {
protected:
    void SetUp() override {
        Build();
        Calls().clear();
        // Installed after Build and the clear, so calls made while the world is built stay out of
        // the log.
        KZTDContainer::broadcastTrace = [](const char* hook, const char* part) {
            Calls().push_back(std::string(hook) + " " + part);
        };
    }
    // broadcastTrace is static and would outlast the fixture, so without this reset later tests in
    // the same process would go on writing to the log.
    void TearDown() override { KZTDContainer::broadcastTrace = nullptr; }
};

TEST_P(BroadcastOrderTest, PartsAreCalledInTableOrder) {
    const BroadcastCase& c = GetParam();
    // ASSERT ends the test here, before the hook runs, so a world without its HUD is reported as
    // such and not as a puzzling difference between two lists.
    ASSERT_NE(KZTDCanvas::Instance(), nullptr) << "the HUD is part of the world";
    c.call(*world);
    // For StartPlayState the row holds only Cars, so the single expected entry is "StartPlayState
    // KZTDCarContainer". Whole vectors are compared, so a missing, extra, repeated or swapped part
    // fails.
    std::vector<std::string> expected;
    for (const std::string& part : c.parts)
        expected.push_back(std::string(c.hook) + " " + part);
    EXPECT_EQ(Calls(), expected);
}

// These must match, letter for letter, the part names handed to broadcastTrace.
const std::string Camera = "KZTDCamera", Cars = "KZTDCarContainer", User = "KZTDUserContainer",
                  Bg = "KZTDBgContainer", Coins = "KZTDCoinContainer", Canvas = "KZTDCanvas";

// The order within a row matters and differs between hooks: Create reaches the camera first, while
// the two wave hooks reach it after the background.
INSTANTIATE_TEST_SUITE_P(
    Hooks, BroadcastOrderTest,
    ::testing::Values(
        BroadcastCase{
            "Create", [](KZTDContainer& w) { w.Create(); }, {Camera, Cars, User, Bg, Coins, Canvas}},
        BroadcastCase{
            "FinishStartSplashPanel", [](KZTDContainer& w) { w.FinishStartSplashPanel(); }, {User, Cars}},
        BroadcastCase{"StartHomeBeginState",
                      [](KZTDContainer& w) { w.StartHomeBeginState(); },
                      {Camera, Cars, User, Canvas}},
        BroadcastCase{"StartHomeEndState", [](KZTDContainer& w) { w.StartHomeEndState(); }, {Canvas}},
        BroadcastCase{"StartPlayBeginState",
                      [](KZTDContainer& w) { w.StartPlayBeginState(); },
                      {Camera, Cars, User, Bg, Canvas}},
        BroadcastCase{"StartPlayState", [](KZTDContainer& w) { w.StartPlayState(); }, {Cars}},
        BroadcastCase{"StartPlayDeadBeginState",
                      [](KZTDContainer& w) { w.StartPlayDeadBeginState(); },
                      {Cars, User, Coins}},
        BroadcastCase{"StartPlayEndState", [](KZTDContainer& w) { w.StartPlayEndState(); }, {Bg, Canvas}},
        BroadcastCase{"StartResultBeginState",
                      [](KZTDContainer& w) { w.StartResultBeginState(); },
                      {Camera, User, Coins}},
        BroadcastCase{
            "StartResultEndState", [](KZTDContainer& w) { w.StartResultEndState(); }, {Cars, Canvas}},
        BroadcastCase{"StartPlayWaveBeginMode",
                      [](KZTDContainer& w) { w.StartPlayWaveBeginMode(); },
                      {Cars, User, Bg, Camera}},
        BroadcastCase{"StartPlayWaveEndMode",
                      [](KZTDContainer& w) { w.StartPlayWaveEndMode(); },
                      {Cars, User, Bg, Camera, Canvas}}),
    [](const ::testing::TestParamInfo<BroadcastCase>& info) { return std::string(info.param.hook); });

class WorldContainerTest : public WorldFixture {};

TEST_F(WorldContainerTest, ThemeLeavesTheWorldUnchanged) {
    Build();
    const glm::vec3 cameraAt = camera->GetNode()->LocalPosition();
    const glm::vec3 lampAt = sign->GetNode()->LocalPosition();
    const int children = root->ChildCount();
    // A frame runs after each theme, so a change that only shows on the next update is caught too.
    // The positions are compared exactly, without a tolerance.
    for (KZTheme theme : {KZTheme::Halloween, KZTheme::Default, KZTheme::None}) {
        world->UpdateTheme(theme);
        Step(1);
    }
    EXPECT_EQ(camera->GetNode()->LocalPosition(), cameraAt);
    EXPECT_EQ(sign->GetNode()->LocalPosition(), lampAt);
    EXPECT_EQ(root->ChildCount(), children);
}

}  // namespace
}  // namespace world_test
