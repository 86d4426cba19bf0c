// The shop's and the sudden offer's layout on the narrowest, the usual and the widest views the
// game allows: everything below the navigation bar, inside the view, the buttons on their cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ViewLayoutCheck.h"
#include "platform/loop/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "ui/UiTypes.h"

namespace shop_test {
namespace {

using ui_test::kSideMargin;
using Box = ui_test::CanvasBox;

// Loads one panel per case under a canvas sized for that case's view and compares rectangles in
// canvas units. Each row names a view size, a prefab and the paths of its card and button; the
// fixture's constructor applies the size and instantiates the prefab, and BoxOf turns a path into
// a box for the checks. The screen is process-wide state, so the size has to be set before the
// panel is built and put back afterwards.
struct Case {
    const char* name;
    int width, height;
    const char* prefab;
    const char* card;
    const char* button;
};
// Width over height runs from 1080 / 2400 = 0.45 to 1536 / 2048 = 0.75. Paths are looked up from
// the panel's root, so a button's path repeats its card's.
const Case kCases[] = {
    {"Shop16By9", 1080, 1920, "Prefabs/UI/Shop Panel", "Card", "Card/Coin Video Btn"},
    {"Shop4By3", 1536, 2048, "Prefabs/UI/Shop Panel", "Card", "Card/Coin Video Btn"},
    {"Shop22By10", 1080, 2400, "Prefabs/UI/Shop Panel", "Card", "Card/Coin Video Btn"},
    {"Sudden16By9", 1080, 1920, "Prefabs/UI/Sudden Reward Ad Panel", "Content Container/Content",
     "Content Container/Content/Video Watch Btn"},
    {"Sudden4By3", 1536, 2048, "Prefabs/UI/Sudden Reward Ad Panel", "Content Container/Content",
     "Content Container/Content/Video Watch Btn"},
    {"Sudden22By10", 1080, 2400, "Prefabs/UI/Sudden Reward Ad Panel", "Content Container/Content",
     "Content Container/Content/Video Watch Btn"},
};

class ShopLayoutTest : public rt::test::EngineFixture, public ::testing::WithParamInterface<Case> {
protected:
    ShopLayoutTest() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        saved = rt::Screen::Current();
        // A reference, so the writes below change the global screen; the copy saved above is what
        // the destructor restores.
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = GetParam().width;
        screen.height = screen.windowHeight = GetParam().height;
        // Both sets of types have to be registered before Instantiate reads the prefab.
        rt::RegisterUiTypes(registry);
        ::RegisterUiTypes(registry);
        engine.AddModule(&ui);
        canvas = engine.Root().CreateChild("Canvas");
        canvas->AddComponent<rt::Canvas>();
        canvas->AddComponent<rt::RectTransform>();
        panel = loader.Instantiate(GetParam().prefab, canvas);
    }
    ~ShopLayoutTest() override {
        // The engine comes from the base class and outlives the member ui, so the module has to be
        // detached before ui is destroyed.
        engine.RemoveModule(&ui);
        rt::Screen::Current() = saved;
    }
    Box BoxOf(const char* path) {
        rt::Node* node = panel->Find(path);
        EXPECT_NE(node, nullptr) << path;
        if (node == nullptr) return {};
        Box box = ui_test::CanvasBoxOf(*node);
        // A text is as wide as its letters, not its rectangle.
        if (auto* text = node->GetComponent<rt::Text>()) {
            // Treats the text as centred: a box from 100 to 500 with letters 200 wide becomes 200
            // to 400. Letters wider than the box are capped by the min, leaving it as it was.
            const float centre = (box.min.x + box.max.x) / 2.0f;
            const float half = std::min(text->PreferredWidth(), box.max.x - box.min.x) / 2.0f;
            box.min.x = centre - half;
            box.max.x = centre + half;
        }
        return box;
    }

    rt::Screen saved;
    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
    rt::UiSystem ui;
    rt::Node* canvas = nullptr;
    rt::Node* panel = nullptr;
};

// A title under the bar on tall views, or a card cut by the sides of a narrow one.
TEST_P(ShopLayoutTest, TheScreenFitsBelowTheBarAndInsideTheView) {
    // BoxOf searches through panel without a check, so a failed load has to stop here.
    ASSERT_NE(panel, nullptr);
    const glm::vec2 canvasSize = rt::Canvas::SizeFor(rt::Screen::Current());
    const float barBottom = ui_test::NaviBarBottom(canvasSize);
    const Box card = BoxOf(GetParam().card);
    const Box button = BoxOf(GetParam().button);
    const Box title = BoxOf("Title");
    const Box subtitle = BoxOf("Subtitle");
    // Naming std::pair in the first entry fixes the list's element type for the others. Y grows
    // upwards, so the bar's bottom edge is the upper limit.
    for (const auto& [name, box] : {std::pair{"card", card}, {"title", title}, {"subtitle", subtitle}}) {
        EXPECT_GE(box.min.x, kSideMargin) << name;
        EXPECT_LE(box.max.x, canvasSize.x - kSideMargin) << name;
        EXPECT_GE(box.min.y, 0.0f) << name;
        EXPECT_LE(box.max.y, barBottom) << name << " reaches under the navigation bar";
    }
    EXPECT_GE(title.min.y, subtitle.max.y) << "the subtitle runs into the title";
    EXPECT_GE(subtitle.min.y, card.max.y) << "the card runs into the subtitle";
    // The card was checked against the view above, so a button within the card is inside the view
    // too.
    EXPECT_GE(button.min.x, card.min.x);
    EXPECT_LE(button.max.x, card.max.x);
    EXPECT_GE(button.min.y, card.min.y);
    EXPECT_LE(button.max.y, card.max.y);
}

// The row's name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Views, ShopLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace shop_test
