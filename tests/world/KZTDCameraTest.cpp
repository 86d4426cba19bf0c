// The camera's play poses fitted to the screen's shape, and its moves between the poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "WorldFixture.h"
#include "platform/render/Camera.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "world/KZTDCameraLens.h"

namespace world_test {
namespace {

void ExpectVec3(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct FitCase {
    const char* name;
    int width, height;
    float oneDirX, oneDirRotZ;
    glm::vec3 bothDirPos, bothDirRot;
};

class CameraFitTest : public WorldFixture, public ::testing::WithParamInterface<FitCase> {};

// Create reads the screen: a tall phone, a squarish tablet, one in between, one taller than 16:9.
TEST_P(CameraFitTest, PlayPosesFitTheScreen) {
    const FitCase& c = GetParam();
    Build(c.width, c.height);
    ExpectVec3(camera->vec3PlayOneDirPos, {c.oneDirX, 15.0f, -6.0f}, "one-side position");
    ExpectVec3(camera->vec3PlayOneDirEulerAngles, {70.0f, 0.0f, c.oneDirRotZ}, "one-side rotation");
    ExpectVec3(camera->vec3PlayBothDirPos, c.bothDirPos, "both-sides position");
    ExpectVec3(camera->vec3PlayBothDirEulerAngles, c.bothDirRot, "both-sides rotation");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFitTest,
    ::testing::Values(
        FitCase{"Phone1080x1920", 1080, 1920, 3.0f, 5.0f, {-4.0f, 15.0f, -4.5f}, {70.0f, 40.0f, -12.0f}},
        FitCase{"Tablet1536x2048", 1536, 2048, 1.3f, 10.0f, {-5.0f, 12.5f, -5.0f}, {65.0f, 40.0f, -5.0f}},
        FitCase{"Between1440x2160",
                1440,
                2160,
                1.9375f,
                8.125f,
                {-4.625f, 13.4375f, -4.8125f},
                {66.875f, 40.0f, -7.625f}},
        FitCase{
            "TallerPhone1080x2340", 1080, 2340, 3.0f, 5.0f, {-4.0f, 15.0f, -4.5f}, {70.0f, 40.0f, -12.0f}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

struct LensCase {
    const char* name;
    int width, height;
};

// The resting cube's box on a kerb, in view fractions (0..1 across and down).
struct ViewSpan {
    glm::vec2 min{1e9f}, max{-1e9f};
};

class CameraLensTest : public WorldFixture, public ::testing::WithParamInterface<LensCase> {
protected:
    void SetUp() override { Build(GetParam().width, GetParam().height); }

    // The camera stands at a pose; one frame lets its lens fit.
    void StandAt(const glm::vec3& position, const glm::vec3& eulerAngles) {
        rt::Tween::CancelOwner(camera->GetNode());
        camera->GetNode()->SetLocalPosition(position);
        camera->GetNode()->SetLocalEulerAngles(eulerAngles);
        Step(1);
    }
    ViewSpan CubeOnKerb(float z) const {
        const rt::Camera* lens = camera->GetNode()->GetComponent<rt::Camera>();
        const rt::Screen& view = rt::Screen::Current();
        ViewSpan span;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 world{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 1.0f : 0.0f,
                                  z + (corner & 4 ? 0.5f : -0.5f)};
            const glm::vec3 pixel = lens->WorldToPixel(world, view.width, view.height);
            const glm::vec2 fraction{pixel.x / static_cast<float>(view.width),
                                     pixel.y / static_cast<float>(view.height)};
            span.min = glm::min(span.min, fraction);
            span.max = glm::max(span.max, fraction);
        }
        return span;
    }
};

// Every shape from 4:3 to 9:21, every pose the camera takes: the resting cube on either kerb
// keeps a margin from every edge (the lens's margin is 3 % of the width; 2.5 % is checked).
TEST_P(CameraLensTest, TheRestingCubeKeepsClearOfTheEdgesInEveryPose) {
    struct Pose {
        const char* name;
        glm::vec3 position, eulerAngles;
    };
    const Pose poses[] = {{"home", camera->vec3HomePos, camera->vec3HomeEulerAngles},
                          {"one side", camera->vec3PlayOneDirPos, camera->vec3PlayOneDirEulerAngles},
                          {"both sides", camera->vec3PlayBothDirPos, camera->vec3PlayBothDirEulerAngles}};
    for (const Pose& pose : poses) {
        StandAt(pose.position, pose.eulerAngles);
        for (const float z : {-5.0f, 5.0f}) {
            const ViewSpan span = CubeOnKerb(z);
            const std::string where = std::string(pose.name) + ", kerb z = " + std::to_string(z);
            EXPECT_GE(span.min.x, 0.025f) << where;
            EXPECT_LE(span.max.x, 0.975f) << where;
            EXPECT_GE(span.min.y, 0.025f) << where;
            EXPECT_LE(span.max.y, 0.975f) << where;
        }
    }
}

// A taller view shows what a 16:9 phone shows across, no less: the cube at home sits at the same
// place across the view; only the field above and below grows. The lens follows the view when
// the window changes shape.
TEST_P(CameraLensTest, ATallerViewSeesAsMuchAcrossAsASixteenByNinePhone) {
    StandAt(camera->vec3HomePos, camera->vec3HomeEulerAngles);
    const ViewSpan here = CubeOnKerb(-5.0f);
    const float fieldHere = camera->GetNode()->GetComponent<rt::Camera>()->fieldOfView;
    rt::Screen& screen = rt::Screen::Current();
    screen.width = screen.windowWidth = 1080;
    screen.height = screen.windowHeight = 1920;
    Step(1);
    const ViewSpan phone = CubeOnKerb(-5.0f);
    const float ratio = static_cast<float>(GetParam().height) / static_cast<float>(GetParam().width);
    if (ratio >= KZTDCameraLens::ReferenceRatio) {
        EXPECT_NEAR(here.min.x, phone.min.x, 1e-3f);
        EXPECT_NEAR(here.max.x, phone.max.x, 1e-3f);
        EXPECT_GE(fieldHere, 60.0f - 1e-3f) << "the vertical field opens";
    } else {
        EXPECT_FLOAT_EQ(fieldHere, 60.0f) << "a squarer view keeps the scene's field and sees more across";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, CameraLensTest,
    ::testing::Values(LensCase{"Tablet4By3", 1536, 2048}, LensCase{"Between3By2", 1440, 2160},
                      LensCase{"Phone16By9", 1080, 1920}, LensCase{"Tall2By1", 1080, 2160},
                      LensCase{"Tall22By10", 1080, 2376}, LensCase{"Tall9By21", 1080, 2520}),
    [](const ::testing::TestParamInfo<LensCase>& info) { return std::string(info.param.name); });

class CameraMoveTest : public WorldFixture {
protected:
    void SetUp() override {
        Build();
        node = camera->GetNode();
        home = node->LocalPosition();
        homeRotation = node->LocalEulerAngles();
    }
    rt::Node* node = nullptr;
    glm::vec3 home{0.0f}, homeRotation{0.0f};
};

TEST_F(CameraMoveTest, CreateTakesTheHomePoseFromTheScene) {
    ExpectVec3(camera->vec3HomePos, home, "home position");
    ExpectVec3(camera->vec3HomeEulerAngles, homeRotation, "home rotation");
}

// PlayBegin lasts 2 s: the camera eases (in-out quad) into the one-side pose over exactly that.
TEST_F(CameraMoveTest, PlayBeginEasesIntoTheOneSidePoseOverTwoSeconds) {
    camera->StartPlayBeginState();
    StepSeconds(0.5);
    const float quarter = rt::EaseInOutQuad(0.25f);
    ExpectVec3(node->LocalPosition(), home + (camera->vec3PlayOneDirPos - home) * quarter, "a quarter in");
    StepSeconds(1.5);
    ExpectVec3(node->LocalPosition(), camera->vec3PlayOneDirPos, "at the end");
    ExpectVec3(node->LocalEulerAngles(), camera->vec3PlayOneDirEulerAngles, "at the end");
}

// Wave 3 of the endless mode turns the camera to both sides; it stays there for the run (a
// continue goes straight back to it), the result screen goes home without forgetting, and the
// next home forgets.
TEST_F(CameraMoveTest, BothSidesLastsUntilTheNextHome) {
    camera->StartPlayBeginState();
    StepSeconds(2.0);
    camera->ChangePOVForBothDirection();
    EXPECT_TRUE(camera->isBothDir);
    StepSeconds(2.0);
    ExpectVec3(node->LocalPosition(), camera->vec3PlayBothDirPos, "both sides");
    ExpectVec3(node->LocalEulerAngles(), camera->vec3PlayBothDirEulerAngles, "both sides");

    camera->StartResultBeginState();
    StepSeconds(0.6);
    ExpectVec3(node->LocalPosition(), home, "home pose on the result screen");
    EXPECT_TRUE(camera->isBothDir);

    camera->StartPlayBeginState();  // a continue
    StepSeconds(2.0);
    ExpectVec3(node->LocalPosition(), camera->vec3PlayBothDirPos, "continued at wave 3");

    camera->StartHomeBeginState();
    EXPECT_FALSE(camera->isBothDir);
    StepSeconds(0.6);
    ExpectVec3(node->LocalPosition(), home, "home");
    ExpectVec3(node->LocalEulerAngles(), homeRotation, "home");
}

// Home during a move: the move is dropped, so the camera is not pulled two ways at once.
TEST_F(CameraMoveTest, HomeBeginCancelsAMoveUnderWay) {
    camera->StartPlayBeginState();
    StepSeconds(1.0);
    camera->StartHomeBeginState();
    StepSeconds(0.6);
    ExpectVec3(node->LocalPosition(), home, "home");
    StepSeconds(1.5);
    ExpectVec3(node->LocalPosition(), home, "still home once the old move would have ended");
}

}  // namespace
}  // namespace world_test
