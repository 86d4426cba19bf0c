/*
 * Checks how anchors, pivot, position and size delta become a rectangle, first as plain arithmetic
 * and then on live nodes. The table cases hand a parent rectangle straight to ChildRect, so a
 * failure there points at the formula alone. The fixture cases build elements under a canvas and
 * read sizes and corners back through the node tree. Canvas coordinates run y up from the bottom
 * left, view pixels y down from the top. The canvas size comes from the shared Screen::Current(),
 * so a new screen size must be set before the corners that depend on it are read.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"

namespace rt {
namespace {

// Filled by position in the table below, so the order of the fields must match the order of the
// values there; swapping two vec2 fields would still compile.
struct AnchorCase {
    const char* name;
    UiRect parent;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expected;
};

class AnchorMath : public ::testing::TestWithParam<AnchorCase> {};

// The expected numbers follow from two steps. The size is the parent's size times (anchorMax -
// anchorMin), plus sizeDelta. The pivot point lies at the pivot's fraction of the way between the
// anchors, plus anchoredPosition, and the rectangle is laid around it. StretchInsetPivotMoved:
// 1080 - 40 = 1040 wide, pivot 0 puts the left edge at 0 + 10, so x runs 10 to 1050.
TEST_P(AnchorMath, ChildRectangleInParent) {
    const AnchorCase& c = GetParam();
    const UiRect r = RectTransform::ChildRect(c.parent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition,
                                              c.sizeDelta);
    // Fractions such as .1 and .9 have no exact float value, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f);
}

const UiRect kCanvas{{0, 0}, {1080, 1920}};
// Its minimum is not zero, so a formula that forgets to add the parent's origin fails here while
// still passing on kCanvas.
const UiRect kCentred{{-200, -100}, {200, 100}};  // a 400 x 200 parent with its pivot in the middle

// The name of each case becomes the end of the test's name, so names must be unique and hold only
// letters, digits or underscores. PointPivotOffCentre as an example: the anchor is the parent's
// middle, (0, 0), and a 40 x 80 box with pivot (.25, .75) reaches 10 to the left and 60 down from
// it, giving (-10, -60) to (30, 20).
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorMath,
    ::testing::Values(
        // point anchors: sizeDelta is the size, anchoredPosition moves the pivot from the anchor
        AnchorCase{"PointCentre",
                   kCanvas,
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {{490, 935}, {590, 985}}},
        AnchorCase{"PointCentreMoved",
                   kCanvas,
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {10, -20},
                   {100, 50},
                   {{500, 915}, {600, 965}}},
        AnchorCase{"PointTopLeftPivotTopLeft",
                   kCanvas,
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {20, -30},
                   {200, 100},
                   {{20, 1790}, {220, 1890}}},
        AnchorCase{"PointBottomRightPivotCorner",
                   kCanvas,
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {0, 0},
                   {300, 120},
                   {{780, 0}, {1080, 120}}},
        AnchorCase{"PointPivotOffCentre",
                   kCentred,
                   {.5f, .5f},
                   {.5f, .5f},
                   {.25f, .75f},
                   {0, 0},
                   {40, 80},
                   {{-10, -60}, {30, 20}}},
        // stretch anchors: the rectangle follows the parent, sizeDelta adds to it
        AnchorCase{
            "StretchFull", kCanvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{0, 0}, {1080, 1920}}},
        AnchorCase{"StretchInset",
                   kCanvas,
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {0, 0},
                   {-40, -100},
                   {{20, 50}, {1060, 1870}}},
        AnchorCase{"StretchInsetPivotMoved",
                   kCanvas,
                   {0, 0},
                   {1, 1},
                   {0, 0},
                   {10, 10},
                   {-40, -100},
                   {{10, 10}, {1050, 1830}}},
        AnchorCase{"StretchHorizontalTopBar",
                   kCanvas,
                   {0, 1},
                   {1, 1},
                   {.5f, 1},
                   {0, 0},
                   {0, 160},
                   {{0, 1760}, {1080, 1920}}},
        AnchorCase{"StretchHalfInCentredParent",
                   kCentred,
                   {.5f, 0},
                   {1, 1},
                   {.5f, .5f},
                   {0, 0},
                   {0, 0},
                   {{0, -100}, {200, 100}}},
        AnchorCase{"StretchOfWideParent",
                   UiRect{{0, 0}, {2000, 1920}},
                   {.1f, .2f},
                   {.9f, .4f},
                   {.5f, .5f},
                   {0, 0},
                   {0, 0},
                   {{200, 384}, {1800, 768}}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

class RectTransformTest : public test::UiFixture {};

// The height stays 1920 and the width is 1920 times the view's width over its height: 540 / 960
// gives 1080 and 960 / 1280 gives 1440. The scale is view pixels per canvas unit, 960 / 1920 =
// 0.5.
TEST_F(RectTransformTest, CanvasIs1920HighAndAsWideAsTheViewAspect) {
    EXPECT_EQ(Canvas::SizeFor(Screen::Current()), glm::vec2(1080, 1920));
    Screen::Current().width = 540;
    Screen::Current().height = 960;
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(Screen::Current()), 0.5f);
    EXPECT_EQ(Canvas::SizeFor(Screen::Current()), glm::vec2(1080, 1920));
    Screen::Current().width = 960;  // a 4:3 view is a wider canvas
    Screen::Current().height = 1280;
    EXPECT_NEAR(Canvas::SizeFor(Screen::Current()).x, 1440.0f, 1e-3f);
    // The canvas node follows the new screen size at once, with no frame stepped in between.
    EXPECT_EQ(canvasNode->GetComponent<RectTransform>()->Size(), glm::vec2(1440, 1920));
}

TEST_F(RectTransformTest, NestedElementsCornersInCanvasAndViewPixels) {
    Screen::Current().width = 540;  // half-size view: 2 canvas units per pixel
    Screen::Current().height = 960;
    Node* panel = AddFull(canvasNode, "Panel");
    // With full stretch the delta is added to the parent's size and shared by the centred pivot:
    // 1080 - 80 = 1000 wide, from 40 to 1040.
    panel->GetComponent<RectTransform>()->sizeDelta = {-80, -80};  // 40 in from every side
    Node* box = panel->CreateChild("Box");
    auto* rect = box->AddComponent<RectTransform>();
    // Both anchors on one point make sizeDelta the box's whole size. The panel's bottom-right
    // corner is (1040, 40), so the box spans x 840 to 1040 and y 40 to 140.
    rect->anchorMin = rect->anchorMax = {1, 0};  // bottom-right corner of the panel
    rect->pivot = {1, 0};
    rect->sizeDelta = {200, 100};
    glm::vec2 corners[4];
    rect->GetCanvasCorners(corners);
    EXPECT_EQ(corners[0], glm::vec2(840, 40));    // bottom-left
    EXPECT_EQ(corners[2], glm::vec2(1040, 140));  // top-right
    // Each canvas value is halved and y is turned over: 840 becomes 420, and 40 up from the bottom
    // becomes 960 - 20 = 940. The corners keep their order, so index 0 is still the bottom left.
    rect->GetViewCorners(corners);
    EXPECT_EQ(corners[0], glm::vec2(420, 940));  // y down from the top of the view
    EXPECT_EQ(corners[2], glm::vec2(520, 890));
    EXPECT_EQ(rect->ParentRect().Size(), glm::vec2(1000, 1840));
}

// The element is centred at (540, 960). Doubling 200 x 100 about that point gives 400 x 200, so x
// runs 340 to 740 and y 860 to 1060.
TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    Node* node = AddElement(canvasNode, "Spinner", {0, 0}, {200, 100});
    auto* rect = node->GetComponent<RectTransform>();
    node->SetLocalScale({2, 2, 1});
    glm::vec2 c[4];
    rect->GetCanvasCorners(c);
    EXPECT_EQ(c[0], glm::vec2(340, 860));
    EXPECT_EQ(c[2], glm::vec2(740, 1060));
    // The scale goes back to one first, so that the next numbers come from the rotation alone.
    node->SetLocalScale({1, 1, 1});
    node->SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise about the centre
    rect->GetCanvasCorners(c);
    // Relative to the centre this corner is (-100, -50); a quarter turn maps (x, y) to (-y, x),
    // which is (50, -100), or (590, 860) on the canvas.
    EXPECT_NEAR(c[0].x, 590.0f, 1e-3f);  // bottom-left corner went to the bottom right
    EXPECT_NEAR(c[0].y, 860.0f, 1e-3f);
    EXPECT_EQ(rect->CanvasCenter(), glm::vec2(540, 960));
    EXPECT_EQ(rect->Size(), glm::vec2(200, 100)) << "scale and rotation leave the rectangle's own size";
}

TEST_F(RectTransformTest, SizeHelpersKeepAnchors) {
    Node* bar = AddFull(canvasNode, "Bar");
    auto* rect = bar->GetComponent<RectTransform>();
    // The anchors still span the parent, so the wanted width has to be reached through the delta:
    // 500 - 1080 = -580.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_EQ(rect->anchorMin, glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(rect->Width(), 500);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, -580);

    Node* tab = AddElement(canvasNode, "Tab", {0, 0}, {10, 10});
    auto* t = tab->GetComponent<RectTransform>();
    t->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 120);
    // Each call settles one axis and must leave the other as it was. The first puts y at 1770 to
    // 1890, the second x at 770 to 1070.
    t->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 300);
    glm::vec2 c[4];
    t->GetCanvasCorners(c);
    EXPECT_EQ(c[2], glm::vec2(1070, 1890));  // top-right: 10 from the right, 30 from the top
    EXPECT_EQ(c[0], glm::vec2(770, 1770));
}

TEST_F(RectTransformTest, NodesWithoutRectPassTheirParentsRectOn) {
    Node* group = canvasNode->CreateChild("Group");  // no RectTransform: a plain grouping node
    Node* child = AddFull(group, "Child");
    EXPECT_EQ(child->GetComponent<RectTransform>()->Size(), glm::vec2(1080, 1920));
}

}  // namespace
}  // namespace rt
