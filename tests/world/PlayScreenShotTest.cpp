// The play screen's two cards drawn off-screen: the first run's tutorial and the pause overlay.
// Set RT_SHOT_DIR to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/PngFile.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderTypes.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "world/WorldTypes.h"
#include "world/play/KZUIPlayPanel.h"
#include "world/play/KZUIPlayPauseContainer.h"
#include "world/play/KZUITutoContainer.h"

namespace {

using rt::test::Near;
using rt::test::ToColor32;

constexpr glm::vec4 Accent{0.988f, 0.075f, 0.408f, 1.0f};
constexpr glm::vec4 Blue{0.149f, 0.612f, 1.0f, 1.0f};
constexpr glm::vec4 Green{0.251f, 0.784f, 0.408f, 1.0f};
constexpr glm::vec4 Backdrop{0.55f, 0.80f, 0.95f, 1.0f};

// Each test shows one card, steps the engine until its animation has settled, calls Shoot to fill
// `picture`, then reads single pixels with At. At finds its pixel from the live layout but reads
// the colour from the stored picture, so nothing may move between the two.
class PlayScreenShotTest : public rt::test::RenderFixture {
protected:
    // The loader builds components through the registry, so all three sets of types are registered
    // before SetUp instantiates the prefab.
    PlayScreenShotTest() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        rt::RegisterUiTypes(registry);
        rt::RegisterRenderTypes(registry);
        RegisterWorldTypes(registry);
    }
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        // The screen is shared state: resetting it before the canvas exists keeps the layout
        // independent of earlier tests.
        rt::Screen::Current() = rt::Screen();  // 1080 x 1920
        engine.AddModule(&ui);
        AddCamera({0, 0, 0}, {0, 0, 0}, Backdrop);
        rt::Node* canvas = engine.Root().CreateChild("Canvas");
        canvas->AddComponent<rt::Canvas>();
        canvas->AddComponent<rt::RectTransform>();
        panelNode = loader.Instantiate("Prefabs/UI/Play Panel", canvas);
        // A fatal failure here leaves SetUp, and gtest then skips the test body, so the null
        // pointers below are never used.
        ASSERT_NE(panelNode, nullptr);
        panel = panelNode->GetComponent<KZUIPlayPanel>();
        tuto = panelNode->Find("Tuto Container")->GetComponent<KZUITutoContainer>();
        panel->Create();
        tuto->Create();
        panel->Show();
    }
    // The engine holds a pointer to `ui`, a member of this fixture, so it is removed before the
    // fixture is destroyed.
    void TearDown() override { engine.RemoveModule(&ui); }

    rt::Color32 At(const char* path, glm::vec2 fraction = glm::vec2(0.5f)) {
        glm::vec2 corners[4];
        panelNode->Find(path)->GetComponent<rt::RectTransform>()->GetViewCorners(corners);  // bl, tl, tr, br
        // Fractions run from the top-left corner to the bottom-right: on a rect from (100, 200) to
        // (300, 600), {0.5, 0.92} reads pixel (200, 568).
        const glm::vec2 p = corners[1] + (corners[3] - corners[1]) * fraction;
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Shoot(const char* name) {
        picture = Capture();
        if (const char* dir = std::getenv("RT_SHOT_DIR"))
            rt::SavePng(std::filesystem::path(dir) / name, picture);
    }

    rt::UiSystem ui;
    rt::Resources resources;
    rt::TypeRegistry registry;
    // Declared after `resources` and `registry`, which its constructor takes, since members are
    // built in declaration order.
    rt::SceneLoader loader;
    rt::Node* panelNode = nullptr;
    KZUIPlayPanel* panel = nullptr;
    KZUITutoContainer* tuto = nullptr;
    rt::Image picture;
};

TEST_F(PlayScreenShotTest, TheTutorialCardShowsTheTwoHalvesWalkingAndItsButton) {
    tuto->Show();
    Step(70);  // the fades and the button's pop are over
    Shoot("tutorial.png");
    // Sampled low on the tile, away from the white arrow at its middle.
    EXPECT_TRUE(Near(At("Tuto Container/Card/Left Hint", {0.5f, 0.92f}), ToColor32(Blue), 4));
    EXPECT_TRUE(Near(At("Tuto Container/Card/Right Hint", {0.5f, 0.92f}), ToColor32(Accent), 4));
    EXPECT_TRUE(Near(At("Tuto Container/Card/Walk Hint", {0.08f, 0.5f}), ToColor32(Green), 4));
    EXPECT_TRUE(Near(At("Tuto Container/Card/Close Btn", {0.1f, 0.5f}), ToColor32(Accent), 4));
    // The arrows and words are white on their tiles.
    EXPECT_TRUE(Near(At("Tuto Container/Card/Left Hint/Arrow"), {255, 255, 255, 255}, 8));
    EXPECT_TRUE(Near(At("Tuto Container/Card/Right Hint/Arrow"), {255, 255, 255, 255}, 8));
}

TEST_F(PlayScreenShotTest, ThePauseOverlayDimsTheGameAndShowsThePlaySign) {
    KZUIPlayPauseContainer::Instance()->Show();
    Step(20);
    Shoot("pause.png");
    EXPECT_TRUE(Near(At("Pause Container/Card/Play", {0.5f, 0.15f}), ToColor32(Accent), 4));
    const rt::Color32 dimmed = picture.At(40, 1880);
    // The backdrop's blue is about 242, so the dimmed pixel must fall below about 182.
    EXPECT_LT(dimmed.b, ToColor32(Backdrop).b - 60) << "the game behind is dimmed";
    // The card itself hides what is behind it: a translucent card let the road and the wave
    // banner show through its white.
    const rt::Color32 card = At("Pause Container/Card", {0.08f, 0.5f});
    // The tolerance is tight on purpose: white at 95% over the undimmed backdrop's red of 140
    // gives about 249, which a tolerance of 8 would let through.
    EXPECT_TRUE(Near(card, {255, 255, 255, 255}, 1))
        << int(card.r) << ", " << int(card.g) << ", " << int(card.b);
}

}  // namespace
