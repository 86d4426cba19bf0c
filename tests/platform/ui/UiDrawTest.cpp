/*
 * Checks the quads that the UI system makes from images, raw images, masks and groups: their
 * order, colour, corners, texture coordinates and clip rectangles. Each test builds a small tree
 * under the fixture's canvas, fills a draw list and compares it with numbers worked out from the
 * 1080 x 1920 view. Corners run from top-left clockwise in window pixels, y down, so an element at
 * the canvas centre is centred on (540, 960). The last two tests run whole frames instead, to see
 * that the renderer's list is refilled and that settled frames allocate no memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include "UiFixture.h"

#include "platform/render/Overlays.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"

namespace rt {
namespace {

class UiDrawTest : public test::UiFixture {
protected:
    // Hands out a reference, not a copy. Tests that draw again after a change keep the result in a
    // plain auto variable, which copies it.
    const std::vector<Quad2D>& Draw() { return ui.BuildDrawList().Quads(); }
};

TEST_F(UiDrawTest, HierarchyOrderWithGroupAlpha) {
    Node* panel = AddFull(canvasNode, "Panel");
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage(panel, {1, 1, 1, 1});
    AddImage(AddElement(panel, "Half", {0, 0}, {100, 100}), {1, 0, 0, 0.5f});
    AddImage(AddElement(canvasNode, "Top", {0, 0}, {10, 10}), {0, 1, 0, 1});
    // Two ways of not being drawn: an inactive node and a disabled image on an active node.
    // Neither may leave a quad, so five images give three.
    Node* hidden = AddElement(canvasNode, "Hidden", {0, 0}, {10, 10});
    AddImage(hidden);
    hidden->SetActive(false);
    AddImage(AddElement(canvasNode, "Off", {0, 0}, {10, 10}))->SetEnabled(false);

    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    // The image's own 0.5 times the group's 0.5. "Top" is outside the panel and keeps its full
    // alpha.
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.25f) << "alpha multiplies down the tree";
    EXPECT_EQ(quads[2].color, glm::vec4(0, 1, 0, 1)) << "later siblings draw on top";
    // Window pixels, y down: the full-screen panel's top-left is the view's top-left.
    EXPECT_EQ(quads[0].corners[0], glm::vec2(0, 0));
    EXPECT_EQ(quads[0].corners[2], glm::vec2(1080, 1920));
}

TEST_F(UiDrawTest, PillarboxedViewIsOffsetInTheWindow) {
    // This is the shared current screen, so drawing and touch conversion both see the new size.
    // The view is centred in the window: (960 - 540) / 2 = 210 pixels on either side.
    Screen& screen = Screen::Current();
    screen.width = 540;
    screen.height = 960;
    screen.offsetX = 210;
    screen.windowWidth = 960;
    screen.windowHeight = 960;
    AddImage(AddFull(canvasNode, "Bg"));
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], glm::vec2(210, 0));
    EXPECT_EQ(quads[0].corners[2], glm::vec2(750, 960));
    Button* button = AddButton(canvasNode, "Btn", {0, 0}, {100, 100});
    Tap({0, 0});
    EXPECT_EQ(button->ClickCount(), 1) << "touches and drawing agree on where the view is";
}

TEST_F(UiDrawTest, HorizontalFillFromEitherSide) {
    auto* bar = AddImage(AddElement(canvasNode, "Fg", {0, 0}, {400, 40}));
    bar->sprite.texture = std::make_shared<Texture>();
    bar->type = UiImage::Type::Filled;
    bar->fillAmount = 0.25f;
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    // The bar spans x 340..740. A quarter from the left covers 340..440 with u 0..0.25; from the
    // right it covers 640..740 with u 0.75..1, so the picture is cut and not squeezed.
    EXPECT_FLOAT_EQ(quads[0].corners[1].x - quads[0].corners[0].x, 100.0f);
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 340.0f);
    EXPECT_FLOAT_EQ(quads[0].uvMax.x, 0.25f);
    bar->fillOrigin = UiImage::FillOrigin::Right;
    quads = Draw();
    EXPECT_FLOAT_EQ(quads[0].corners[1].x, 740.0f);
    EXPECT_FLOAT_EQ(quads[0].uvMin.x, 0.75f);
    bar->fillAmount = 0.0f;
    EXPECT_TRUE(Draw().empty()) << "an empty bar draws nothing";
}

// An icon keeps its sprite's proportions in a rectangle of another shape: as large as fits,
// centred; a shape without preserveAspect fills the whole rectangle.
TEST_F(UiDrawTest, PreserveAspectFitsTheSpriteCentredInItsRectangle) {
    auto texture = std::make_shared<Texture>();
    texture->image = Image(200, 100);  // 2:1
    auto* icon = AddImage(AddElement(canvasNode, "Icon", {0, 0}, {100, 300}));
    icon->sprite.texture = texture;
    icon->preserveAspect = true;
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    // The smaller of the two scales wins: min(100 / 200, 300 / 100) = 0.5, which makes the sprite
    // 100 x 50.
    EXPECT_FLOAT_EQ(quads[0].corners[1].x - quads[0].corners[0].x, 100.0f) << "as wide as the rectangle";
    EXPECT_FLOAT_EQ(quads[0].corners[2].y - quads[0].corners[1].y, 50.0f) << "and half as high";
    EXPECT_FLOAT_EQ((quads[0].corners[1].y + quads[0].corners[2].y) / 2.0f, 960.0f) << "centred";

    icon->GetNode()->GetComponent<RectTransform>()->sizeDelta = {400, 100};
    quads = Draw();
    // Now the height is the limit: min(400 / 200, 100 / 100) = 1, so the sprite is 200 x 100.
    EXPECT_FLOAT_EQ(quads[0].corners[1].x - quads[0].corners[0].x, 200.0f) << "as high as a wide rectangle";
    EXPECT_FLOAT_EQ((quads[0].corners[0].x + quads[0].corners[1].x) / 2.0f, 540.0f);

    // A part of the texture has the proportions of that part.
    icon->sprite.uvMax = {0.5f, 1.0f};
    quads = Draw();
    // Half the width of a 200 x 100 texture is 100 x 100, and the height of 100 limits it to scale
    // 1.
    EXPECT_FLOAT_EQ(quads[0].corners[1].x - quads[0].corners[0].x, 100.0f) << "a square half";

    icon->preserveAspect = false;
    quads = Draw();
    EXPECT_FLOAT_EQ(quads[0].corners[1].x - quads[0].corners[0].x, 400.0f) << "stretched";
}

TEST_F(UiDrawTest, MaskClipsItsChildrenNotItself) {
    Node* port = AddElement(canvasNode, "Viewport", {0, 0}, {200, 100});
    port->AddComponent<RectMask>();
    AddImage(port);
    AddImage(AddElement(port, "Item", {0, 0}, {400, 400}));
    // Inner covers x 815..865, while the outer mask ends at 640, so the two clip rectangles have
    // nothing in common.
    Node* inner = AddElement(port, "Inner", {300, 0}, {50, 50});  // a nested mask outside the outer one
    inner->AddComponent<RectMask>();
    AddImage(AddElement(inner, "Lost", {0, 0}, {10, 10}));
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 2u) << "a child of a mask that lies outside its parent mask is not drawn";
    // Equal clip corners mean no clipping. An empty overlap of masks therefore has to drop the
    // quad, as an empty rectangle could be read as no clip at all.
    EXPECT_EQ(quads[0].clipMin, quads[0].clipMax) << "the mask's own image is not clipped";
    // The viewport's rectangle in the window: 540 -/+ 100 across and 960 -/+ 50 down.
    EXPECT_EQ(quads[1].clipMin, glm::vec2(440, 910));
    EXPECT_EQ(quads[1].clipMax, glm::vec2(640, 1010));
}

TEST_F(UiDrawTest, RawImageShowsItsTexture) {
    auto texture = std::make_shared<Texture>();
    auto* raw = AddElement(canvasNode, "Shot", {0, 0}, {100, 100})->AddComponent<RawImage>();
    raw->texture = texture;
    raw->uvMin = {0.5f, 0.0f};
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, texture.get());
    EXPECT_EQ(quads[0].uvMin, glm::vec2(0.5f, 0.0f));
}

TEST_F(UiDrawTest, RendererSeesTheListFilledEachFrame) {
    const auto& overlays = Overlays::Current().Lists();
    // Compares addresses: the renderer must hold this very list, which each frame refills in
    // place, and not a copy.
    EXPECT_NE(std::find(overlays.begin(), overlays.end(), &ui.DrawList()), overlays.end());
    Node* image = AddElement(canvasNode, "Logo", {0, 0}, {10, 10});
    AddImage(image);
    Step();
    EXPECT_EQ(ui.DrawList().Quads().size(), 1u);
    image->SetActive(false);
    Step();
    // An empty list after hiding shows that the old quads are cleared before each fill.
    EXPECT_TRUE(ui.DrawList().Quads().empty());
}

TEST_F(UiDrawTest, SteadyFramesAllocateNothing) {
    Node* panel = AddFull(canvasNode, "Panel");
    panel->AddComponent<CanvasGroup>();
    for (int i = 0; i < 20; ++i)
        AddButton(panel, "Btn " + std::to_string(i), {0, -900.0f + 90.0f * static_cast<float>(i)}, {300, 80});
    auto* label = AddElement(panel, "Score", {0, 0}, {600, 200})->AddComponent<Text>();
    label->text = "Score 1,234";
    label->shadow = true;
    ui.Feed().PressFinger(1, View({0, 0}));  // a finger held, as during play
    DrawList2D list;
    // The first frames may allocate while letters are drawn and buffers grow. The list is declared
    // outside the loops so that Clear and refill can use the storage it already has.
    for (int i = 0; i < 3; ++i) {  // warm up: glyphs, buffers
        Step();
        list.Clear();
        ui.FillDrawList(list);
    }
    test::AllocationCounter counter;
    counter.Start();
    for (int i = 0; i < 30; ++i) {
        // The finger moves each frame, so pointer tracking is measured along with drawing.
        ui.Feed().MoveFinger(1, View({0, static_cast<float>(i)}));
        Step();
        list.Clear();
        ui.FillDrawList(list);
    }
    // Stops before the checks, so that nothing they allocate is counted.
    counter.Stop();
    EXPECT_EQ(counter.Count(), 0);
    // More than the 20 button images, which shows that the measured frames really drew the label
    // too.
    EXPECT_GT(list.Quads().size(), 20u);
}

}  // namespace
}  // namespace rt
