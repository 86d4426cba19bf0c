// The camera's play poses fitted to the screen's shape, and its moves between the poses.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/tween/Easing.h"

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
