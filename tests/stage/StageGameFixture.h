#pragma once
// The whole game for the stage tests: booted to the home screen, with the driver, and with stage
// files of the test's own in an asset root searched before the game's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "StageFilesFixture.h"
#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/driver/Driver.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/Resources.h"
#include "support/GameFixture.h"
#include "traffic/KZTDCarContainer.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"

namespace stage_test {

class StageGameFixture : public rt::test::GameFixture {
protected:
    StageGameFixture() : driver(std::make_unique<rt::Driver>(game->GetEngine())) {
        game->AddDriverCommands(*driver);
        ownRoot = dir / "stage-assets";
    }
    ~StageGameFixture() override { driver.reset(); }

    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    std::string State() { return Run("get state")["state"]; }
    static KZGameManager* Manager() { return KZGameManager::Instance(); }
    static KZDataManager* Data() { return KZDataManager::Instance(); }
    static int CarCount() { return KZTDCarContainer::Instance()->llUsingCar.Count(); }
    double GameTime() { return game->GetEngine().GetTime().time; }
    double RealTime() { return game->GetEngine().GetTime().unscaledTime; }

    void ReachHome() {
        Run("wait 6");
        ASSERT_EQ(State(), "Home");
    }
    // Stage `stage` of level 1 is these two files (the game's own stages stay readable).
    void UseStage(int stage, const std::string& condition, const std::string& cars) {
        WriteStageFile(ownRoot, "Condition", 1, stage, condition);
        WriteStageFile(ownRoot, "Car", 1, stage, cars);
        std::vector<std::filesystem::path> roots{ownRoot};
        for (const auto& r : rt::Resources::DefaultRoots())
            roots.push_back(r);
        game->GetResources().SetRoots(roots);
    }
    // Starts a stage from home as the preview's play button does, past the first-play tutorial
    // and with the cube out of the cars' way (its trigger off), and steps to the frame in which
    // PlayBegin began.
    void StartStageFromHome(int stage) {
        Data()->SetPlayCountAllTime(5);
        Manager()->nextStageLevel = Manager()->currStageLevel = 1;
        Manager()->nextStageNum = Manager()->currStageNum = stage;
        Manager()->StartHomeEndState();
        for (int i = 0; i < 60 && State() != "PlayBegin"; ++i)
            driver->StepFrames(1);
        ASSERT_EQ(State(), "PlayBegin");
        KZTDUserContainer::Instance()->character->rigidbody->SetEnabled(false);
        playBeganAt = GameTime();
    }
    // Steps one frame at a time until `done` holds; false if it never did in `maxFrames`.
    bool StepUntil(int maxFrames, const std::function<bool()>& done) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            driver->StepFrames(1);
        }
        return done();
    }

    std::unique_ptr<rt::Driver> driver;
    std::filesystem::path ownRoot;
    double playBeganAt = 0.0;
};

}  // namespace stage_test
