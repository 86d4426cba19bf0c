// Icons keep their own proportions on every view: a picture drawn into a rectangle of another
// shape (the coin of the character price tags at 540 x 960) comes out squashed. Checked on the
// screens as the player meets them: home with its navigation bar, the character grid, the shop,
// play and the result screen, in the default window, a phone-sized one, a tall one and a wide one.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/sdl/ViewLayout.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/ScopedView.h"
#include "ui/result/ResultGameFixture.h"

namespace {

struct View {
    const char* name;
    int windowWidth, windowHeight;
};

// Panel and button shapes that are made to stretch over whatever rectangle they are given.
bool IsStretchedShape(const std::string& texture) {
    static const char* const kShapes[] = {
        "Round Rect",       "Round Box",  "Round Card", "Round Tall",  "Pill",       "Play/Card",
        "Play/Square Card", "Play/Tile",  "Play/Bar",   "Play/Button", "HUD/Bar",    "HUD/Bar Fill",
        "HUD/Ribbon",       "Stage Cell", "Stage Row",  "Stage Sheet", "Stage Card", "Stage Tab"};
    for (const char* shape : kShapes)
        if (texture == std::string("Textures/UI/") + shape) return true;
    return false;
}

class IconAspectTest : public result_test::ResultGameFixture, public ::testing::WithParamInterface<View> {
protected:
    // The view the window shows the game in, as the window's backend places it.
    void SetUp() override { view.emplace(GetParam().windowWidth, GetParam().windowHeight); }
    void TearDown() override { view.reset(); }

    // Every icon on screen now whose drawn picture is not in its sprite's proportions.
    std::vector<std::string> SquashedIcons() {
        std::vector<rt::UiImage*> images;
        game->GetEngine().Root().GetComponentsInChildren(images);
        std::vector<std::string> squashed;
        for (rt::UiImage* image : images) {
            if (!image->sprite || !image->Enabled() || !image->GetNode()->ActiveInHierarchy()) continue;
            // A filled bar shows a part of its picture on purpose.
            if (image->type == rt::UiImage::Type::Filled) continue;
            const std::string& texture = image->sprite.texture->name;
            if (IsStretchedShape(texture)) continue;
            if (texture == "Textures/UI/Coin") ++coinsChecked;
            const float spriteAspect = image->sprite.Aspect();
            rt::RectTransform* rect = image->GetNode()->GetComponent<rt::RectTransform>();
            if (rect == nullptr) continue;
            // Without its size the picture cannot keep its proportions at all.
            if (spriteAspect <= 0.0f) {
                squashed.push_back(image->GetNode()->Path() + " (" + texture +
                                   "): the sprite's size is unknown");
                continue;
            }
            rt::UiRect area;
            glm::vec2 uvMin, uvMax;
            image->DrawnArea(rect->Rect(), area, uvMin, uvMax);
            const glm::mat3 toCanvas = rect->CanvasFromLocal();
            const glm::vec2 bl = rt::TransformPoint2D(toCanvas, area.min);
            const glm::vec2 br = rt::TransformPoint2D(toCanvas, {area.max.x, area.min.y});
            const glm::vec2 tl = rt::TransformPoint2D(toCanvas, {area.min.x, area.max.y});
            const float height = glm::length(tl - bl);
            if (height <= 0.0f) continue;
            const float drawnAspect = glm::length(br - bl) / height;
            if (std::abs(drawnAspect / spriteAspect - 1.0f) > 0.01f)
                squashed.push_back(image->GetNode()->Path() + " (" + texture + "): drawn " +
                                   std::to_string(drawnAspect) + ", sprite " + std::to_string(spriteAspect));
        }
        return squashed;
    }
    std::optional<rt::test::ScopedView> view;
    int coinsChecked = 0;
};

TEST_P(IconAspectTest, EveryIconKeepsItsProportions) {
    Run("wait 7");
    ASSERT_EQ(State(), "Home");
    for (const std::string& s : SquashedIcons())
        ADD_FAILURE() << "home: " << s;

    ASSERT_EQ(Run("tap Character Btn")["hit"], "Character Btn");
    Run("wait 1");
    const int coinsBefore = coinsChecked;
    for (const std::string& s : SquashedIcons())
        ADD_FAILURE() << "characters: " << s;
    EXPECT_GE(coinsChecked - coinsBefore, 20) << "the price tags' coins were among them";
    Run("key escape");
    Run("wait 1");

    ASSERT_EQ(Run("tap Shop Btn")["hit"], "Shop Btn");
    Run("wait 1");
    for (const std::string& s : SquashedIcons())
        ADD_FAILURE() << "shop: " << s;
    Run("key escape");
    Run("wait 1");

    ASSERT_EQ(Run("tap Infinity Btn")["hit"], "Infinity Btn");
    Run("wait 3");
    ASSERT_EQ(State(), "Play");
    for (const std::string& s : SquashedIcons())
        ADD_FAILURE() << "tutorial: " << s;
    ASSERT_EQ(Run("tap Close Btn")["hit"], "Close Btn");
    Run("wait 1");
    for (const std::string& s : SquashedIcons())
        ADD_FAILURE() << "play: " << s;
    DieAndReachResult();
    Run("wait 2");
    for (const std::string& s : SquashedIcons())
        ADD_FAILURE() << "result: " << s;
}

INSTANTIATE_TEST_SUITE_P(Views, IconAspectTest,
                         ::testing::Values(View{"Window540x960", 540, 960},
                                           View{"Window1080x1920", 1080, 1920},
                                           View{"Window540x1200", 540, 1200},
                                           View{"Window1280x720", 1280, 720}),
                         [](const ::testing::TestParamInfo<View>& info) { return info.param.name; });

}  // namespace
