// What a car's hit feels like in the whole game: the camera shakes and the view flashes white at
// once, both are over before the slow-down after the hit ends, and one switch turns both off
// (the burst stays). Set RT_UI_SHOT_DIR to keep the pictures of the moment of the hit.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ShotCommand.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "stage/KZTDCanvasHitFlash.h"
#include "support/ScreenShotCheck.h"
#include "ui/result/ResultGameFixture.h"
#include "ui/settings/AccessOptions.h"
#include "world/KZTDCamera.h"
#include "world/KZTDCameraShake.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDPS.h"
#include "world/KZTDUserContainer.h"

namespace {

class HitFeedbackTest : public result_test::ResultGameFixture {
protected:
    static rt::Camera* MainCamera() { return KZTDCamera::Instance()->GetNode()->GetComponent<rt::Camera>(); }
    static KZTDCanvasHitFlash* Flash() { return KZTDCanvasHitFlash::Instance(); }
    static KZTDUserContainer* User() { return KZTDUserContainer::Instance(); }
    static bool Flashing() { return Flash()->GetNode()->ActiveInHierarchy() && Flash()->Alpha() > 0.0f; }

    // A car's body where the cube stands: the physics step reports the touch, as on the road.
    void HitByACar() {
        rt::Node* car = game->GetEngine().Root().CreateChild("Test Car");
        car->SetLocalPosition(User()->character->GetNode()->Position());
        car->AddComponent<rt::BoxCollider>()->layer = 11;
        ASSERT_TRUE(WaitUntil(0.5, [this] { return State() == "PlayDeadBegin"; })) << "the car never touched";
    }
};

TEST_F(HitFeedbackTest, AHitShakesAndFlashesAndBothAreGoneBeforeTheSlowDownEnds) {
    StartFirstRun();
    Run("wait 0.5");
    EXPECT_EQ(MainCamera()->viewOffset, glm::vec3(0.0f));
    EXPECT_FALSE(Flashing());
    const glm::vec3 pose = KZTDCamera::Instance()->GetNode()->Position();

    HitByACar();
    EXPECT_GT(glm::length(MainCamera()->viewOffset), 0.1f) << "the camera jolts on the hit";
    EXPECT_FLOAT_EQ(Flash()->Alpha(), KZTDCanvasHitFlash::HitAlpha)
        << "the view goes white, the hit's own frame at full strength";
    EXPECT_TRUE(Flashing());
    EXPECT_EQ(KZTDCamera::Instance()->GetNode()->Position(), pose) << "the shake leaves the pose alone";

    // Both die away within the first half second; the slow-down lasts 2 s.
    float lastAlpha = Flash()->Alpha();
    double seconds = 0.0;
    while (State() == "PlayDeadBegin" && (KZTDCameraShake::Instance()->IsShaking() || Flashing())) {
        driver->StepFrames(1);
        seconds += 1.0 / 60.0;
        EXPECT_LE(Flash()->Alpha(), lastAlpha) << "the flash only fades";
        lastAlpha = Flash()->Alpha();
    }
    EXPECT_EQ(State(), "PlayDeadBegin");
    EXPECT_LT(seconds, 0.5);
    EXPECT_EQ(MainCamera()->viewOffset, glm::vec3(0.0f)) << "the eye is back on the pose";
    EXPECT_FALSE(Flash()->GetNode()->ActiveSelf());
    ASSERT_TRUE(WaitUntil(3.0, [this] { return State() == "PlayEnd"; }));
    EXPECT_EQ(MainCamera()->viewOffset, glm::vec3(0.0f));
    EXPECT_FALSE(Flashing());
}

class HitFeedbackOffTest : public HitFeedbackTest, public ::testing::WithParamInterface<bool> {};

// The switch, or the player's reduced-motion choice: no shake, no flash, the burst as ever.
TEST_P(HitFeedbackOffTest, SwitchedOffTheHitNeitherShakesNorFlashes) {
    StartFirstRun();
    if (GetParam()) {
        AccessOptions::Current().SetReducedMotion(true);
    } else {
        User()->isHitShakeAndFlashEnabled = false;
    }
    HitByACar();
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(MainCamera()->viewOffset, glm::vec3(0.0f));
        EXPECT_FALSE(Flashing());
        driver->StepFrames(1);
    }
    EXPECT_TRUE(User()->deadEffectFromLeftCarPS->GetNode()->ActiveSelf() ||
                User()->deadEffectFromRightCarPS->GetNode()->ActiveSelf())
        << "the burst still plays";
}

INSTANTIATE_TEST_SUITE_P(Switches, HitFeedbackOffTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ReducedMotion" : "Switch");
                         });

// As drawn: the frame of the hit is much brighter than the one before it.
TEST_F(HitFeedbackTest, TheHitFrameIsDrawnWhite) {
    if (!game->GetEngine().GetBackend().AcquireRenderer())
        GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
    rt::AddShotCommand(*driver, game->GetEngine());
    StartFirstRun();
    Run("wait 0.5");
    const rt::Image before = rt::test::TakeShot(*driver, dir, "play-before-hit.png");
    HitByACar();
    const rt::Image hit = rt::test::TakeShot(*driver, dir, "play-hit.png");
    Run("wait 0.2");
    rt::test::TakeShot(*driver, dir, "play-hit-later.png");
    auto brightness = [](const rt::Image& image) {
        double sum = 0.0;
        int count = 0;
        for (int y = image.height / 4; y < image.height * 3 / 4; y += 16)
            for (int x = 0; x < image.width; x += 16) {
                const rt::Color32 c = image.At(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
                ++count;
            }
        return sum / count;
    };
    EXPECT_GT(brightness(hit), brightness(before) + 40.0) << "the white flash";
}

}  // namespace
