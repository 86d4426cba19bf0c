// The cube is fully on screen in every camera pose and every window shape the game allows: its
// box, projected through the game's own camera, lies inside the game view at home, at the start
// and the far kerb with traffic from one side, and at both kerbs with traffic from both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/KZConst.h"
#include "platform/driver/Driver.h"
#include "platform/loop/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/sdl/ViewLayout.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "support/ScopedView.h"
#include "ui/home/KZUIHomePanel.h"
#include "ui/home/KZUIHomeToPlayBtn.h"
#include "world/KZTDCamera.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"

namespace {

struct FramingWindow {
    const char* name;
    int width, height;
    // Taken as the game view itself, not as a window (whose view stops at 2.2:1): the shapes
    // up to 9:21 that the layout is made for.
    bool isView = false;
};

// Where the cube lands in the game view, in view pixels.
struct ViewBox {
    glm::vec2 min{1e9f}, max{-1e9f};
};

class CubeFramingTest : public rt::test::GameFixture, public ::testing::WithParamInterface<FramingWindow> {
protected:
    CubeFramingTest()
        : view(GetParam().width, GetParam().height, GetParam().isView),
          driver(std::make_unique<rt::Driver>(game->GetEngine())) {
        game->AddDriverCommands(*driver);
    }
    ~CubeFramingTest() override { driver.reset(); }

    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
    std::string State() { return Run("get state")["state"]; }
    static rt::Node* Cube() { return KZTDUserContainer::Instance()->character->GetNode(); }

    // The cube at rest on the kerb at `z` (as a finished crossing leaves it).
    static void RestCubeAt(float z) {
        Cube()->SetLocalPosition({0.0f, 0.5f, z});
        Cube()->SetLocalEulerAngles(KZTDUserContainer::Instance()->character->vec3InitLocalEulerAngles);
    }

    // The eight corners of the cube's mesh, through its world transform and the main camera.
    static ViewBox CubeOnScreen() {
        rt::Node* cube = Cube();
        const rt::Mesh* mesh = cube->GetComponent<rt::MeshRenderer>()->DrawnMesh();
        const rt::Camera* camera = KZTDCamera::Instance()->GetNode()->GetComponent<rt::Camera>();
        const rt::Screen& view = rt::Screen::Current();
        const glm::vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
        ViewBox box;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                  corner & 4 ? hi.z : lo.z};
            const glm::vec3 world = glm::vec3(cube->WorldMatrix() * glm::vec4(local, 1.0f));
            const glm::vec3 pixel = camera->WorldToPixel(world, view.width, view.height);
            EXPECT_GT(pixel.z, 0.0f) << "a corner of the cube is behind the camera";
            box.min = glm::min(box.min, glm::vec2(pixel));
            box.max = glm::max(box.max, glm::vec2(pixel));
        }
        return box;
    }

    static void ExpectCubeInView(const std::string& where) {
        const rt::Screen& view = rt::Screen::Current();
        const ViewBox box = CubeOnScreen();
        const std::string seen = where + ": the cube spans x " + std::to_string(box.min.x) + ".." +
                                 std::to_string(box.max.x) + ", y " + std::to_string(box.min.y) + ".." +
                                 std::to_string(box.max.y) + " of a " + std::to_string(view.width) + " x " +
                                 std::to_string(view.height) + " view";
        EXPECT_GE(box.min.x, 0.0f) << seen;
        EXPECT_GE(box.min.y, 0.0f) << seen;
        EXPECT_LE(box.max.x, static_cast<float>(view.width)) << seen;
        EXPECT_LE(box.max.y, static_cast<float>(view.height)) << seen;
    }

    // The cube at home sits beside the play buttons, not under them (each at its full size; they
    // breathe a little smaller).
    static void ExpectCubeClearOf(KZUIHomeToPlayBtn* button) {
        ASSERT_NE(button, nullptr);
        rt::Node* face = button->GetNode()->Find("Face");
        ASSERT_NE(face, nullptr);
        glm::vec2 corners[4];
        face->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        const glm::vec2 half = glm::abs(corners[2] - corners[0]) * 0.5f * button->layoutScale /
                               button->GetNode()->LocalScale().x;
        const ViewBox cube = CubeOnScreen();
        const bool apart = cube.max.x <= centre.x - half.x || cube.min.x >= centre.x + half.x ||
                           cube.max.y <= centre.y - half.y || cube.min.y >= centre.y + half.y;
        EXPECT_TRUE(apart) << button->GetNode()->Name() << " (x " << centre.x - half.x << ".."
                           << centre.x + half.x << ", y " << centre.y - half.y << ".." << centre.y + half.y
                           << ") covers the cube (x " << cube.min.x << ".." << cube.max.x << ", y "
                           << cube.min.y << ".." << cube.max.y << ")";
    }

    rt::test::ScopedView view;
    std::unique_ptr<rt::Driver> driver;
};

// A taller window narrowed what the camera saw across, and the cube started half off the left
// edge at home and in play (540 x 1200), under the stage button; with traffic from both sides
// the start kerb lay past the right edge on every phone shape.
TEST_P(CubeFramingTest, TheCubeIsInsideTheViewInEveryPose) {
    Run("wait 6");
    ASSERT_EQ(State(), "Home");
    ExpectCubeInView("home");
    ExpectCubeClearOf(KZUIHomePanel::Instance()->stageBtn);
    ExpectCubeClearOf(KZUIHomePanel::Instance()->infinityBtn);

    // The first run: when play begins the camera has reached its pose, and the tutorial card
    // holds game time, so the cube stays at the start.
    ASSERT_EQ(Run("tap Infinity Btn")["hit"], "Infinity Btn");
    Run("wait 3");
    ASSERT_EQ(State(), "Play");
    ExpectCubeInView("one side, at the start");
    RestCubeAt(5.0f);
    ExpectCubeInView("one side, on the far kerb");
    RestCubeAt(-5.0f);
    ExpectCubeInView("one side, on the start kerb");

    // Wave 3 turns the camera to both sides; no car may end the run while it turns.
    ASSERT_EQ(Run("tap Close Btn")["hit"], "Close Btn");
    KZTDUserContainer::Instance()->character->rigidbody->SetEnabled(false);
    KZTDCamera::Instance()->ChangePOVForBothDirection();
    Run("wait 2.1");
    ASSERT_EQ(State(), "Play");
    RestCubeAt(-5.0f);
    ExpectCubeInView("both sides, on the start kerb");
    RestCubeAt(5.0f);
    ExpectCubeInView("both sides, on the far kerb");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CubeFramingTest,
    ::testing::Values(FramingWindow{"Tablet768x1024", 768, 1024}, FramingWindow{"Phone540x960", 540, 960},
                      FramingWindow{"TallPhone540x1200", 540, 1200},
                      FramingWindow{"Desktop1280x720", 1280, 720},
                      FramingWindow{"Phone1080x1920", 1080, 1920}, FramingWindow{"Phone9By21", 540, 1260},
                      FramingWindow{"View9By21", 1080, 2520, true}),
    [](const ::testing::TestParamInfo<FramingWindow>& info) { return std::string(info.param.name); });

}  // namespace
