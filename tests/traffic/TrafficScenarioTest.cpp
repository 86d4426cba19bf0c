// Traffic in the whole game, driven as a player would: the first play's grace period, cars that
// end the run, the road cleared for the next one, coins at the start kerb.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/driver/Driver.h"
#include "support/GameFixture.h"
#include "traffic/KZTDCarContainer.h"
#include "world/play/KZUITutoContainer.h"

namespace traffic_test {
namespace {

class TrafficScenarioTest : public rt::test::GameFixture {
protected:
    TrafficScenarioTest() : driver(std::make_unique<rt::Driver>(game->GetEngine())) {
        game->AddDriverCommands(*driver);
    }
    ~TrafficScenarioTest() override { driver.reset(); }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    std::string State() { return Run("get state")["state"]; }
    size_t CarCount() { return Run("get cars")["cars"].size(); }

    // Home, the endless button, the first run's tutorial closed: the banner is showing.
    void StartEndlessRun() {
        Run("wait 6");
        ASSERT_EQ(State(), "Home");
        Run("tap Infinity Btn");
        Run("wait 3");  // PlayBegin, and the tutorial card faded in
        if (KZUITutoContainer::Instance()->IsShown()) {
            ASSERT_EQ(Run("tap Close Btn")["hit"], "Close Btn");
        }
    }
    // Steps one frame at a time until the wave has begun; false if it never did.
    bool WaitForWaveBegin(int begunBefore) {
        for (int frame = 0; frame < 60 * 10; ++frame) {
            if (KZPlayManager::Instance()->waveBeginCount > begunBefore) return true;
            Run("frames 1");
        }
        return false;
    }
    // Seconds until the first car shows.
    double SecondsToFirstCar() {
        for (int frame = 0; frame < 60 * 10; ++frame) {
            if (CarCount() > 0) return frame / 60.0;
            Run("frames 1");
        }
        return -1.0;
    }

    std::unique_ptr<rt::Driver> driver;
};

TEST_F(TrafficScenarioTest, TheFirstPlayWaitsFourSecondsAndACarEndsTheRun) {
    StartEndlessRun();
    ASSERT_TRUE(WaitForWaveBegin(0));
    EXPECT_NEAR(SecondsToFirstCar(), 4.0, 0.05) << "the very first play leaves a new player 4 s";
    // Walking on and on, the cube meets a car sooner or later.
    for (int second = 0; second < 120 && State() == "Play"; ++second)
        Run("wait 1");
    ASSERT_EQ(State(), "PlayDeadBegin");
    nlohmann::json cars = Run("get cars")["cars"];
    ASSERT_FALSE(cars.empty());
    for (const auto& car : cars) {
        const int lane = car["lane"];
        EXPECT_GE(lane, 4) << "wave 1 drives one way only";
        EXPECT_EQ(car["level"], 1) << "wave 1 has only level-1 cars";
    }
    Run("wait 3");
    ASSERT_EQ(State(), "Result");
    const double x = Run("get cars")["cars"][0]["x"];
    Run("wait 1");
    EXPECT_EQ(Run("get cars")["cars"][0]["x"], x) << "cars stand still on the result screen";

    // A continue clears the road and starts wave 1 again at once: the grace period was the
    // first play's alone.
    const int begun = KZPlayManager::Instance()->waveBeginCount;
    KZGameManager::Instance()->ContinuePlayState(0);
    Run("wait 0.5");
    EXPECT_EQ(CarCount(), 0u) << "the road is cleared before the next run";
    ASSERT_TRUE(WaitForWaveBegin(begun));
    EXPECT_LT(SecondsToFirstCar(), 0.05);
    EXPECT_EQ(Run("get coinValue")["coinValue"], 1);
}

}  // namespace
}  // namespace traffic_test
