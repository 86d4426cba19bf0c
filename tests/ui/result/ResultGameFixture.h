#pragma once
// The whole game for the result screen's tests: a first endless run played until its tutorial
// is closed, ended on purpose, and helpers that read the result screen's parts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Random.h"
#include "platform/driver/Driver.h"
#include "platform/scene/Node.h"
#include "support/AnalyticsEvents.h"
#include "support/GameFixture.h"
#include "ui/result/KZUIResultPanel.h"

namespace result_test {

class ResultGameFixture : public rt::test::GameFixture {
protected:
    explicit ResultGameFixture(BackendFactory makeBackend = {})
        : GameFixture(std::move(makeBackend)), driver(std::make_unique<rt::Driver>(game->GetEngine())) {
        game->AddDriverCommands(*driver);
        rt::Random::Seed(1);
    }
    ~ResultGameFixture() override { driver.reset(); }

    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    std::string State() { return Run("get state")["state"]; }
    static KZGameManager* Manager() { return KZGameManager::Instance(); }
    static KZDataManager* Data() { return KZDataManager::Instance(); }
    static KZUIResultPanel* Panel() { return KZUIResultPanel::Instance(); }
    static rt::Node* ResultNode(const std::string& path) {
        rt::Node* node = Panel() != nullptr ? Panel()->GetNode()->Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << "no \"" << path << "\" in the result panel";
        return node;
    }
    // Whether the "Fg" cover of a continue button shows.
    static bool Covered(const std::string& button) {
        rt::Node* fg = ResultNode("Continue Container/" + button + "/Fg");
        return fg != nullptr && fg->ActiveSelf();
    }

    // Steps single frames until `done` holds; false if it never did within `maxSeconds`.
    bool WaitUntil(double maxSeconds, const std::function<bool()>& done) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.0); ++frame) {
            if (done()) return true;
            driver->StepFrames(1);
        }
        return done();
    }

    // Home, the endless button, Play with the first run's tutorial closed.
    void StartFirstRun() {
        Run("wait 6");
        ASSERT_EQ(State(), "Home");
        Run("tap Infinity Btn");
        Run("wait 3");  // PlayBegin, and the tutorial card (which holds game time) faded in
        ASSERT_EQ(State(), "Play");
        ASSERT_EQ(Run("tap Close Btn")["hit"], "Close Btn");
    }
    // The run ends now; returns once the result screen has begun.
    void DieAndReachResultBegin() {
        Manager()->StartPlayDeadBeginState();
        ASSERT_TRUE(WaitUntil(4.0, [this] { return State() == "ResultBegin"; }));
    }
    // The run ends now; returns once every part of the result screen has shown.
    void DieAndReachResult() {
        DieAndReachResultBegin();
        Run("wait 2.2");
        ASSERT_EQ(State(), "Result");
    }

    // From home into stage `stage` of level 1 (as the stage preview's play button does), with the
    // tutorial of the first run closed.
    void StartStageRun(int stage) {
        Run("wait 6");
        ASSERT_EQ(State(), "Home");
        Manager()->currStageLevel = Manager()->nextStageLevel = 1;
        Manager()->currStageNum = Manager()->nextStageNum = stage;
        Manager()->StartHomeEndState();
        Run("wait 3");
        ASSERT_EQ(State(), "Play");
        Run("tap Close Btn");
    }
    // The stage run ends now, cleared (as the cube's last cycle does) or by a car; returns once
    // the result screen has begun.
    void EndStageRun(bool clear) {
        if (clear) {
            Manager()->isStageClear = true;
            Manager()->StartPlayEndState();
            ASSERT_TRUE(WaitUntil(1.0, [this] { return State() == "ResultBegin"; }));
        } else {
            DieAndReachResultBegin();
        }
    }
    std::vector<nlohmann::json> Events() { return rt::test::ReadAnalyticsEvents(dir / "data"); }
    int Played(const std::string& sound) { return Run("get sounds")["sounds"].value(sound, 0); }

    // From the result screen through its home button to a new run's play (no tutorial now).
    void GoHomeAndPlayAgain() {
        ASSERT_EQ(Run("tap Home Btn")["hit"], "Home Btn");
        Run("wait 0.6");
        ASSERT_EQ(State(), "Home");
        Run("wait 1.5");  // the play buttons pop in
        ASSERT_EQ(Run("tap Infinity Btn")["hit"], "Infinity Btn");
        Run("wait 2.5");
        ASSERT_EQ(State(), "Play");
    }

    std::unique_ptr<rt::Driver> driver;
};

}  // namespace result_test
