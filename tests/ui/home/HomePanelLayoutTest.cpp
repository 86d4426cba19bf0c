// The home screen's layout on the narrowest, the usual and the widest views the game allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ViewLayoutCheck.h"
#include "HomePanelFixture.h"
#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace home_test {
namespace {

using ui_test::kSideMargin;

struct View {
    const char* name;
    int width, height;
};
// Height over width is about 1.78, 1.33 and 2.22 for these three, so the fit is checked on both
// sides of the usual shape.
const View kViews[] = {{"Phone16By9", 1080, 1920}, {"Tablet4By3", 1536, 2048}, {"Tall22By10", 1080, 2400}};

struct Box {
    std::string name;
    glm::vec2 min, max;
};
// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x =
// 100 and one starting at x = 100 give false.
bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HomePanelLayoutTest : public HomePanelFixture, public ::testing::WithParamInterface<View> {
protected:
    // The order matters: the live screen is copied before it is overwritten, and the base SetUp
    // runs last, once the size is in place and the cache is empty.
    void SetUp() override {
        saved = rt::Screen::Current();
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = GetParam().width;
        screen.height = screen.windowHeight = GetParam().height;
        KZConst::ResetCache();  // the panel fits itself to this view's canvas
        HomePanelFixture::SetUp();
    }
    // The screen and the KZConst cache are shared by the whole test program, so both go back to
    // neutral, or the next test would start with this view's size.
    void TearDown() override {
        rt::Screen::Current() = saved;
        KZConst::ResetCache();
    }

    static Box BoxOf(rt::Node* node) {
        const ui_test::CanvasBox box = ui_test::CanvasBoxOf(*node);
        return {node->Name(), box.min, box.max};
    }
    rt::Screen saved;
};

TEST_P(HomePanelLayoutTest, EveryButtonAndTheTitleFitBelowTheBarWithoutOverlapping) {
    const glm::vec2 canvasSize = rt::Canvas::SizeFor(rt::Screen::Current());
    const float barBottom = ui_test::NaviBarBottom(canvasSize);

    std::vector<rt::Button*> buttons;
    panelNode->GetComponentsInChildren(buttons, /*includeInactive=*/true);
    ASSERT_EQ(buttons.size(), 10u) << "2 play, 5 menu, more games, site and store";
    std::vector<Box> boxes;
    for (rt::Button* button : buttons)
        boxes.push_back(BoxOf(button->GetNode()));
    // The title's own letters, not its (wider) rectangle.
    rt::Node* title = Button("Title");
    auto* titleText = title->GetComponent<rt::Text>();
    ASSERT_NE(titleText, nullptr);
    Box titleBox = BoxOf(title);
    // The letters are taken as centred in the rectangle. With a rectangle from 100 to 500 and a
    // preferred width of 200, the centre is 300 and the box shrinks to 200..400; its height stays
    // that of the rectangle.
    const float centre = (titleBox.min.x + titleBox.max.x) / 2.0f;
    titleBox.min.x = centre - titleText->PreferredWidth() / 2.0f;
    titleBox.max.x = centre + titleText->PreferredWidth() / 2.0f;
    boxes.push_back(titleBox);

    for (const Box& box : boxes) {
        EXPECT_GE(box.min.x, kSideMargin) << box.name;
        EXPECT_LE(box.max.x, canvasSize.x - kSideMargin) << box.name;
        EXPECT_GE(box.min.y, 0.0f) << box.name;
        EXPECT_LE(box.max.y, barBottom) << box.name << " reaches under the navigation bar";
    }
    // Starting j at i + 1 compares each pair once and no box with itself: ten buttons and the
    // title make 55 pairs.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << boxes[i].name << " and " << boxes[j].name;
}

INSTANTIATE_TEST_SUITE_P(Views, HomePanelLayoutTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) { return info.param.name; });

}  // namespace
}  // namespace home_test
