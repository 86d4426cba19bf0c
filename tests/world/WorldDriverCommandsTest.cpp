// The driver's play vocabulary: holding and releasing the halves, and the cube's values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CubeFixture.h"
#include "platform/driver/Driver.h"
#include "world/KZTDUserContainer.h"
#include "world/WorldDriverCommands.h"

namespace cube_test {
namespace {

class WorldDriverCommandsTest : public CubeFixture {
protected:
    // The commands get the same ui that feeds the fixture's halves, so a hold typed as text goes
    // through the real touch input. The container is given the fixture's cube.
    WorldDriverCommandsTest() : driver(engine) {
        AddWorldDriverCommands(driver, ui);
        user = Make<KZTDUserContainer>("User Container");
        user->character = cube;
    }
    // parse throws on text that is not JSON, so a garbled reply fails the test at once.
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver.Execute(line)); }

    rt::Driver driver;
    KZTDUserContainer* user = nullptr;
};

TEST_F(WorldDriverCommandsTest, HoldAndReleaseTakeEffectInTheNextFrame) {
    BeginRun();
    const int64_t frame = Frame();
    EXPECT_EQ(Run("hold right"), nlohmann::json::parse(R"({"ok":true})"));
    EXPECT_EQ(Frame(), frame) << "hold steps no frame";
    EXPECT_FALSE(right->isPointerDown);
    Step();
    EXPECT_TRUE(right->isPointerDown);
    EXPECT_EQ(Run("get moveState")["moveState"], "Run");

    // The right finger is still down here. The left press takes over from it, and letting go of
    // the left gives Walk, not Run: the right half needs a new press.
    Run("hold left");
    Step();
    EXPECT_EQ(Run("get moveState")["moveState"], "Brake") << "the latest press wins";
    Run("release left");
    Step();
    EXPECT_EQ(Run("get moveState")["moveState"], "Walk");

    Run("hold right");  // held already: a fresh press
    Step();
    EXPECT_EQ(Run("get moveState")["moveState"], "Run");
    Run("release right");
    Step();
    EXPECT_FALSE(right->isPointerDown);
}

TEST_F(WorldDriverCommandsTest, GetAnswersTheCubesValues) {
    BeginRun();
    ASSERT_TRUE(StepRolls(20));
    // One get may name several values; they come back in one object, keyed by name. Nothing is
    // held during the rolls, hence Walk.
    const nlohmann::json reply = Run("get stamina moveState cubeZ cycle");
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["stamina"], 100.0);
    EXPECT_EQ(reply["moveState"], "Walk");
    EXPECT_EQ(reply["cubeZ"], -5.0);
    EXPECT_EQ(reply["cycle"], 1);
}

TEST_F(WorldDriverCommandsTest, AMalformedCommandIsAnErrorAndTheGameGoesOn) {
    // An error is an ordinary JSON reply with ok set to false, so the same driver can take the
    // next command.
    const nlohmann::json reply = Run("hold up");
    EXPECT_EQ(reply["ok"], false);
    EXPECT_EQ(reply["error"], "hold needs one of: left, right");
    EXPECT_EQ(Run("release")["ok"], false);
    EXPECT_EQ(Run("release left")["ok"], true) << "lifting a finger that is not down does nothing";
}

}  // namespace
}  // namespace cube_test
