/*
 * Drives the navigation bar frame by frame and checks its left button swap, its tint, its place on
 * tall screens and its rank display. A test loads the bar, starts an animation through navi or
 * rank, advances it with Step and reads the result from scene nodes found by path. Frames run at
 * 60 a second, so 18 of them make 0.3 s. The screen size and the KZConst cache are global, so the
 * screen tests set them before the bar loads and restore them afterwards. The rank tests depend on
 * lastRank, which each SetRank call is compared with.
 */
#include <gtest/gtest.h>

#include <climits>

#include "NaviFixture.h"
#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "platform/loop/Screen.h"
#include "ui/KZUIText.h"

namespace ui_test {
namespace {

class KZUINaviContainerTest : public NaviFixture {
protected:
    // The joined path is a temporary that lives until the end of the full expression, so its
    // c_str() stays valid during the Part call.
    rt::UiImage* Icon(const char* button) const {
        return Part((std::string(button) + "/Icon").c_str())->GetComponent<rt::UiImage>();
    }
    glm::vec4 BackIconColor() const { return Icon("Back Btn")->color; }
};

TEST_F(KZUINaviContainerTest, LeftButtonSwapsWithPopAnimationsOnlyWhenItChanges) {
    LoadBar();
    rt::Node* settings = Part("Settings Btn");
    rt::Node* back = Part("Back Btn");
    EXPECT_EQ(back->LocalScale(), glm::vec3(0.0f));

    navi->ShowBackBtn();
    EXPECT_EQ(navi->leftBtnShowTargetType, KZUINaviContainer::ButtonShowTargetType::Back);
    Step(5);
    // Counted five frames in, while the first swap is still running; an unchanged count after the
    // repeated call shows that it started no new tween.
    const int live = engine.Tweens().LiveCount();
    navi->ShowBackBtn();  // already the back button: no second animation
    EXPECT_EQ(engine.Tweens().LiveCount(), live);
    // With the 5 frames already run this makes 36, or 0.6 s, just enough for the delay and the
    // pop.
    Step(31);  // 0.3 s delay and 0.3 s pop from the first call
    EXPECT_EQ(back->LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(settings->ActiveSelf());
    EXPECT_TRUE(back->ActiveSelf());

    navi->ShowSettingsBtn();
    EXPECT_TRUE(settings->ActiveSelf());
    // The two halves of the swap run one after the other: by 0.3 s the old button is gone, and the
    // next 0.3 s pops in the new one, which was already active but not yet at full size.
    Step(18);
    EXPECT_FALSE(back->ActiveSelf());
    Step(18);
    EXPECT_EQ(settings->LocalScale(), glm::vec3(1.0f));
}

TEST_F(KZUINaviContainerTest, ScreensTintTheBarOutsideTheResultStates) {
    LoadBar();
    navi->ShowBackBtn();
    Step(18);
    EXPECT_EQ(BackIconColor(), navi->darkWidgetColor);
    EXPECT_EQ(TextOf("Rank Container/Title")->color, navi->darkWidgetColor);
    EXPECT_EQ(TextOf("Coin Container/Curr Coin Count")->color, navi->darkWidgetColor);
    EXPECT_EQ(Icon("Coin Container/Shop Btn")->color, navi->darkWidgetColor);
    EXPECT_EQ(Icon("Settings Btn")->color, navi->darkWidgetColor);
    navi->ShowSettingsBtn();
    Step(18);
    EXPECT_EQ(BackIconColor(), navi->brightWidgetColor);

    // In the result states the tint follows the states alone.
    KZGameManager* game = Make<KZGameManager>("Game Manager");
    game->currGameState = KZGameState::Result;
    // The bar is bright here after ShowSettingsBtn, so a tint wrongly started by this call would
    // show up as dark.
    navi->ShowBackBtn();
    Step(18);
    EXPECT_EQ(navi->currWidgetColor, navi->brightWidgetColor);
    EXPECT_EQ(BackIconColor(), navi->brightWidgetColor);
}

// An interrupted tint leaves the last reached one as the start of the next.
TEST_F(KZUINaviContainerTest, InterruptedTintStartsTheNextFromTheLastCompletedOne) {
    LoadBar();
    navi->StartAniColor(navi->darkWidgetColor, 0.3f);
    // Half of the 18 frames, so red has gone from 1 halfway to 0.
    Step(9);
    EXPECT_NEAR(BackIconColor().r, 0.5f, 0.01f);
    navi->StartAniColor(navi->brightWidgetColor, 0.3f);
    // currWidgetColor changes only when a tint completes, so it still holds the bright colour the
    // bar loaded with, although the icon is grey by now.
    EXPECT_EQ(navi->currWidgetColor, navi->brightWidgetColor) << "the dark tint was never reached";
    Step(1);
    EXPECT_EQ(BackIconColor(), navi->brightWidgetColor) << "white to white: the grey jumps back";

    navi->StartAniColor(navi->darkWidgetColor, 0.3f);
    // This tint gets its full 0.3 s, so dark becomes the recorded start and the next one passes
    // 0.5 on its way up from 0.
    Step(18);
    EXPECT_EQ(navi->currWidgetColor, navi->darkWidgetColor);
    navi->StartAniColor(navi->brightWidgetColor, 0.3f);
    Step(9);
    EXPECT_NEAR(BackIconColor().r, 0.5f, 0.01f) << "from black this time";
    EXPECT_EQ(navi->currWidgetColor, navi->darkWidgetColor);
}

TEST_F(KZUINaviContainerTest, TintRunsWhilePaused) {
    LoadBar();
    // A time scale of 0 stops scaled time, so the tint and the pop can only finish here if they
    // run on unscaled time.
    engine.GetTime().timeScale = 0.0f;
    navi->ShowBackBtn();
    Step(36);
    EXPECT_EQ(BackIconColor(), navi->darkWidgetColor);
    EXPECT_EQ(Part("Back Btn")->LocalScale(), glm::vec3(1.0f));
}

class KZUINaviScreenTest : public KZUINaviContainerTest {
protected:
    KZUINaviScreenTest() : saved(rt::Screen::Current()) { KZConst::ResetCache(); }
    // A derived destructor runs before its bases' destructors, so the screen is already restored
    // when NaviFixture is torn down.
    ~KZUINaviScreenTest() override {
        rt::Screen::Current() = saved;
        KZConst::ResetCache();
    }
    // Leaves the KZConst cache alone: after a value has been read for another size, the caller
    // must also call ResetCache.
    void SetScreen(int width, int height) {
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = width;
        screen.height = screen.windowHeight = height;
    }
    float SettingsTop() const {
        glm::vec2 corners[4];
        Part("Settings Btn")->GetComponent<rt::RectTransform>()->GetCanvasCorners(corners);
        // Corner 1 lies on the top edge, and y grows upwards, so a bar that moves down gives a
        // smaller value.
        return corners[1].y;
    }
    rt::Screen saved;
};

TEST_F(KZUINaviScreenTest, BarMovesDownOnScreensTallerThanOneToTwo) {
    struct Case {
        int width, height;
        float down;
    };
    // 1080 x 2160 is exactly 1:2 and must not move; only a taller screen such as 2400 / 1080 =
    // 2.22 does.
    const Case cases[] = {{1080, 2400, 96.0f}, {1080, 1920, 0.0f}, {1080, 2160, 0.0f}, {1536, 2048, 0.0f}};
    for (const Case& c : cases) {
        // CanvasWidth() is cached, so without this each case would be computed with the previous
        // case's canvas.
        KZConst::ResetCache();
        SetScreen(c.width, c.height);
        EXPECT_FLOAT_EQ(KZUINaviContainer::VerticalOffsetFor(c.width, c.height, KZConst::CanvasWidth()),
                        -c.down);
    }
    SetScreen(1080, 2400);
    // The loop's last case left the canvas width of 1536 x 2048 in the cache, and the bar must not
    // be laid out with it.
    KZConst::ResetCache();
    LoadBar();
    // The canvas is 864 wide: the bar keeps a 16:9 phone's proportions at 864 / 1080 = 0.8, so
    // the button's top edge, 30 below the bar's top, is 24 below it, and the bar spans the canvas.
    EXPECT_FLOAT_EQ(1920.0f - SettingsTop(), 96.0f + (100.0f - 70.0f) * 0.8f)
        << "the button's top edge moved down 96";
    glm::vec2 shop[4];
    Part("Coin Container/Shop Btn")->GetComponent<rt::RectTransform>()->GetCanvasCorners(shop);
    // The inset is 14 x 0.8 = 11.2, which puts the right edge at 852.8.
    EXPECT_NEAR(shop[2].x, 864.0f - (160.0f - 76.0f - 70.0f) * 0.8f, 1e-3f) << "the shop button's right edge";
}

TEST_F(KZUINaviScreenTest, BarStaysAtTheTopOnAOneToTwoScreen) {
    SetScreen(1080, 1920);
    LoadBar();
    EXPECT_FLOAT_EQ(1920.0f - SettingsTop(), 100.0f - 70.0f);
}

class KZUINaviRankTest : public NaviFixture {
protected:
    KZUINaviRankTest() {
        LoadBar();
        arrow = Part("Rank Container/Add Rank Arrow")->GetComponent<rt::UiImage>();
        change = TextOf("Rank Container/Add Rank Text");
        shown = TextOf("Rank Container/Curr Rank");
        rank->lastRank = INT_MIN;  // nothing shown yet
    }
    // The sign gives the direction: 1 is the upright arrow of a climb, -1 the same image flipped
    // for a fall.
    float ArrowY() const { return arrow->GetNode()->LocalScale().y; }
    rt::UiImage* arrow = nullptr;
    rt::Text* change = nullptr;
    rt::Text* shown = nullptr;
};

TEST_F(KZUINaviRankTest, NoRankShowsTheBottomAndTheFirstRankHasNoArrow) {
    for (int none : {0, -3, 999999, 1000000}) {
        // Reset on each pass, so that every value counts as a first rank and not as a change from
        // the one before.
        rank->lastRank = INT_MIN;
        rank->SetRank(none);
        EXPECT_EQ(shown->text, "999,999") << none;
        EXPECT_FALSE(arrow->Enabled()) << none;
        EXPECT_FALSE(change->Enabled()) << none;
    }
    rank->lastRank = INT_MIN;
    rank->SetRank(1);
    EXPECT_EQ(shown->text, "1");
    EXPECT_FALSE(arrow->Enabled());
}

TEST_F(KZUINaviRankTest, ChangesShowTheirArrowPlacesAndColours) {
    struct Step {
        int rank;
        const char* shown;
        bool arrow;
        float arrowY;
        const char* places;
    };
    // The rows build on each other, so their order matters. 5000 to 3000 is 2000 places, over the
    // limit, and shows "999+"; 3005 to 2006 is exactly 999 and still shows the number. A rank of 0
    // counts as 999,999, so the last row is a fall of 997,993.
    const Step steps[] = {
        {5000, "5,000", false, 0, ""},
        {3000, "3,000", true, 1.0f, "999+"},
        {3005, "3,005", true, -1.0f, "5"},
        {3005, "3,005", true, -1.0f, "5"},  // the same rank again: nothing changes
        {2006, "2,006", true, 1.0f, "999"},
        // Losing the rank (data cleared) is a fall to the bottom, not a climb.
        {0, "999,999", true, -1.0f, "999+"},
    };
    for (const Step& s : steps) {
        rank->SetRank(s.rank);
        EXPECT_EQ(shown->text, s.shown) << s.rank;
        EXPECT_EQ(arrow->Enabled(), s.arrow) << s.rank;
        // The first row has no earlier rank to differ from, so there is no change text or colour
        // to check.
        if (!s.arrow) continue;
        EXPECT_EQ(change->text, s.places) << s.rank;
        EXPECT_FLOAT_EQ(ArrowY(), s.arrowY) << s.rank;
        const glm::vec4 expected = s.arrowY > 0 ? rank->rankUpColor : rank->rankDownColor;
        EXPECT_EQ(arrow->color, expected) << s.rank;
        EXPECT_EQ(change->color, expected) << s.rank;
    }
}

TEST_F(KZUINaviRankTest, RankTextFlashesTheChangeColourAndReturnsToDefault) {
    rank->SetRank(5000);
    const glm::vec3 sceneScale = arrow->GetNode()->LocalScale();
    rank->SetRank(4000);
    // The flash lasts 60 frames, or one second, and this stops it in the middle, where red is
    // between 1 and 0.
    Step(30);
    EXPECT_NEAR(shown->color.r, 0.5f, 0.02f) << "halfway from white to green";
    Step(30);
    EXPECT_EQ(shown->color, rank->rankDefaultColor);
    EXPECT_FLOAT_EQ(arrow->GetNode()->LocalScale().x, sceneScale.x) << "x and z from the scene";
}

}  // namespace
}  // namespace ui_test
