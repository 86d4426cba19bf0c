// The world through the offscreen renderer, in the home pose and in play: the picture is a
// street, the cube stands (or rolls) where the camera frames it, the traffic light shines in
// its colour. With RT_WORLD_SHOT_DIR set, the pictures are also saved there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "WorldFixture.h"
#include "WorldShot.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "world/KZTDCharacter.h"

namespace world_test {
namespace {

class WorldScreenshotTest : public WorldFixture {
protected:
    void SetUp() override { Start(1080, 1920); }
    void Start(int width, int height) {
        renderer = engine.GetBackend().AcquireRenderer();
        if (!renderer) GTEST_SKIP() << "no GL context: " << engine.GetBackend().RendererProblem();
        rt::RenderSettings::Current() = rt::RenderSettings();
        StartData();
        Build(width, height);
        world->FinishStartSplashPanel();
    }

    rt::Image Capture(const char* name) { return CaptureWorld(*renderer, engine.Root(), name); }

    static int DistinctColours(const rt::Image& image) {
        std::set<uint32_t> colours;
        for (int y = 0; y < image.height; y += 8)
            for (int x = 0; x < image.width; x += 8) {
                const rt::Color32 c = image.At(x, y);
                colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
            }
        return static_cast<int>(colours.size());
    }

    // Pink like the default character: red well above green.
    static bool IsPink(rt::Color32 c) { return c.r > 150 && c.r > c.g + 60; }
    template <class Test>
    double ShareAround(const rt::Image& image, glm::vec3 world, int half, Test test) const {
        return world_test::ShareAround(*camera->GetNode()->GetComponent<rt::Camera>(), image, world, half,
                                       test);
    }
    double PinkShareAround(const rt::Image& image, glm::vec3 world) const {
        return ShareAround(image, world, 30, IsPink);
    }

    rt::Renderer* renderer = nullptr;
};

TEST_F(WorldScreenshotTest, HomePoseFramesTheCubeOnItsSidewalk) {
    world->StartHomeBeginState();
    StepSeconds(0.7);
    const rt::Image picture = Capture("world-home");
    EXPECT_GT(DistinctColours(picture), 40) << "a street has many colours, not a flat fill";
    KZTDCharacter* cube = user->character;
    ASSERT_NE(cube, nullptr);
    EXPECT_GT(PinkShareAround(picture, cube->GetNode()->Position()), 0.5) << "the cube shows where it stands";
}

TEST_F(WorldScreenshotTest, PlayShowsTheRollingCubeAndTheLamp) {
    world->StartHomeBeginState();
    StepSeconds(0.7);
    game->currGameState = KZGameState::PlayBegin;
    world->StartPlayBeginState();
    StepSeconds(2.0);
    game->currGameState = KZGameState::Play;
    world->StartPlayState();
    // The banner's wave begins a second into play (the play manager's call): the light turns red
    // as the cars come; the cube is some rolls out, mid-roll, its prints behind it.
    StepSeconds(1.0);
    world->StartPlayWaveBeginMode();
    KZTDCharacter* cube = user->character;
    ASSERT_NE(cube, nullptr);
    ASSERT_GE(RunUntil(600, [&] { return cube->remnantStepCount <= 6 && cube->rollAngle > 35.0f; }), 0);
    const rt::Image picture = Capture("world-play");
    EXPECT_GT(DistinctColours(picture), 40);
    ASSERT_TRUE(sign->IsLit());
    // The red lamp and its glow, round the lamp (the lamp is small seen from this high).
    const auto red = [](rt::Color32 c) { return c.r > 200 && c.g < 120 && c.b < 130; };
    EXPECT_GT(ShareAround(picture, sign->GetNode()->Position(), 25, red), 0.3) << "the light shines red";
    EXPECT_GT(PinkShareAround(picture, cube->GetNode()->Position()), 0.5) << "the cube shows mid-roll";
}

struct PoseCase {
    const char* name;
    int width, height;
    bool bothSides;
    // The tablet's both-sides pose looks along the road past the light: it shows at the top edge.
    bool lightInView;
};

class PlayPoseShotTest : public WorldScreenshotTest, public ::testing::WithParamInterface<PoseCase> {
protected:
    void SetUp() override { Start(GetParam().width, GetParam().height); }
};

// Every fitted play pose frames the cube at its start, and (all but one) the traffic light.
TEST_P(PlayPoseShotTest, FramesTheCubeAndTheLight) {
    const PoseCase& c = GetParam();
    world->StartHomeBeginState();
    StepSeconds(0.7);
    world->StartPlayBeginState();
    if (c.bothSides) camera->ChangePOVForBothDirection();
    StepSeconds(2.05);
    world->StartPlayWaveBeginMode();
    const rt::Image picture = Capture((std::string("world-") + c.name).c_str());
    EXPECT_GT(PinkShareAround(picture, user->character->GetNode()->Position()), 0.5) << "the cube is in view";
    const auto red = [](rt::Color32 px) { return px.r > 200 && px.g < 120 && px.b < 130; };
    // The lamp fills a fifth of the box round it; a little less (about 0.18) in the phone's
    // both-sides pose, whose lens opens to keep the cube on the start kerb in view.
    if (c.lightInView) {
        EXPECT_GT(ShareAround(picture, sign->GetNode()->Position(), 25, red), 0.15) << "the light is in view";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayPoseShotTest,
                         ::testing::Values(PoseCase{"PhoneBothSides", 1080, 1920, true, true},
                                           PoseCase{"TabletOneSide", 1536, 2048, false, true},
                                           PoseCase{"TabletBothSides", 1536, 2048, true, false}),
                         [](const ::testing::TestParamInfo<PoseCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace world_test
