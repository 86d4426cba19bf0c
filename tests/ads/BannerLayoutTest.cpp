// The banner in the player's window at the sizes players use it: a phone's 540 x 960 and
// 1080 x 1920, a tall 540 x 1200, a tablet's 768 x 1024 and a landscape 1280 x 720 (a pillarboxed
// column). The window (SDL's offscreen driver) sets the view, canvas and column as for a player.
// The banner keeps its size in density-independent units of the game's canvas and stays inside the
// column; its texts fit; a full-screen card covers it; and no button of a screen that shows with
// it, nor a visible control of play, lies under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../ui/ViewLayoutCheck.h"
#include "AdGameFixture.h"
#include "daily/KZUICharacterItemBtn.h"
#include "daily/KZUICharacterScrollView.h"
#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/render/PngFile.h"
#include "platform/services/Localization.h"
#include "platform/services/SimAdSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DeviceScreen.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/FixedStepWindow.h"

namespace ads_test {
namespace {

using ui_test::CanvasBox;

struct WindowCase {
    const char* name;
    int width, height;  // the window, points
    bool tablet;
    // 320 x 50 or 728 x 90 units, and the rectangle's 300 x 250, in canvas units on that view.
    glm::vec2 bannerCanvasSize, rectangleCanvasSize;
};
// The canvas is 1920 units high: a phone's 640 units (3 a unit), a tablet's 1024 (1.875 a unit);
// the tall view (540 x 1188 of the window, 873 wide) is a phone 360 units wide.
const WindowCase kWindows[] = {
    {"Phone540x960", 540, 960, false, {960.0f, 150.0f}, {900.0f, 750.0f}},
    {"Tall540x1200", 540, 1200, false, {775.76f, 121.21f}, {727.27f, 606.06f}},
    {"Tablet768x1024", 768, 1024, true, {1365.0f, 168.75f}, {562.5f, 468.75f}},
    {"Landscape1280x720", 1280, 720, true, {1365.0f, 168.75f}, {562.5f, 468.75f}},
    {"Phone1080x1920", 1080, 1920, false, {960.0f, 150.0f}, {900.0f, 750.0f}},
};

// Past a new player's first games: the banner shows at home and in play.
constexpr int kPlayCount = 4;

class BannerLayoutTest : public AdGameFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    BannerLayoutTest() : BannerLayoutTest(std::make_shared<std::string>()) {}
    explicit BannerLayoutTest(std::shared_ptr<std::string> why)
        : AdGameFixture([why]() -> std::unique_ptr<rt::Backend> {
              return rt::test::FixedStepWindow::Open(GetParam().width, GetParam().height, *why);
          }),
          windowProblem(std::move(why)),
          savedScreen(rt::Screen::Current()) {}
    ~BannerLayoutTest() override { rt::Screen::Current() = savedScreen; }
    void SetUp() override {
        if (game->GetEngine().GetBackend().IsHeadless()) GTEST_SKIP() << "no window: " << *windowProblem;
    }

    static rt::Node* BannerNode() { return rt::SimAdSystem::Current()->Layer()->Find("Ad Banner"); }
    static CanvasBox BoxOf(rt::Node* node) { return ui_test::CanvasBoxOf(*node); }
    bool BannerOnScreen() { return Ads()["banner"]["onScreen"] == true; }
    std::string Shot(const std::string& what) { return std::string(GetParam().name) + "-" + what; }

    // Home with the banner on screen, as a player past the first games meets it.
    void ReachHomeWithTheBanner() {
        // Set before the home screen's first HomeBegin: the save is read, the ads are made.
        ASSERT_TRUE(WaitUntil(2.0, [] { return Banner() != nullptr; }));
        ASSERT_EQ(State(), "None");
        Data()->SetPlayCountAllTime(kPlayCount);
        Run("wait 6");
        ASSERT_EQ(State(), "Home");
        ASSERT_EQ(Ads()["banner"]["wanted"], true);
        Run("ads load a banner");
        Run("wait 1.5");  // the home buttons have popped in
        ASSERT_TRUE(BannerOnScreen());
    }
    void Tap(const std::string& what) { ASSERT_EQ(Run("tap " + what)["hit"], what) << "tap " << what; }
    void Back() {
        Run("key escape");
        Run("wait 0.8");
    }

    // Every button a tap could reach now were the ad not there (the play screen's halves aside:
    // they are the whole screen's halves), and the elements named, clear of the ad ("Ad Banner",
    // "Ad Rectangle") on screen.
    void ExpectClearOf(const char* ad, const std::string& screen, const std::vector<std::string>& elements) {
        SCOPED_TRACE(screen);
        rt::Node* adNode = rt::SimAdSystem::Current()->Layer()->Find(ad);
        ASSERT_NE(adNode, nullptr) << ad;
        ASSERT_TRUE(adNode->ActiveInHierarchy()) << ad << " is not on screen";
        KeepWindowPicture(screen);
        ExpectInsideTheView();
        const CanvasBox adBox = BoxOf(adNode);
        rt::Node* layer = rt::SimAdSystem::Current()->Layer();
        layer->SetActive(false);
        const nlohmann::json buttons = Run("get buttons")["buttons"];
        layer->SetActive(true);
        std::vector<std::string> paths = elements;
        for (const nlohmann::json& button : buttons) {
            const std::string path = button["path"];
            if (path.find("Play Panel/Left Btn") == std::string::npos &&
                path.find("Play Panel/Right Btn") == std::string::npos)
                paths.push_back(path);
        }
        ASSERT_GT(paths.size(), elements.size()) << buttons.dump();
        for (const std::string& path : paths) {
            rt::Node* node = game->GetUi().FindElement(path);
            ASSERT_NE(node, nullptr) << path;
            const CanvasBox box = BoxOf(node);
            EXPECT_FALSE(ui_test::Overlap(box, adBox))
                << path << " (" << box.min.y << " to " << box.max.y << " up) meets the ad (" << adBox.min.y
                << " to " << adBox.max.y << ")";
        }
    }
    // Every element of the screen and of play's heads-up display as drawn now keeps inside the
    // view's width, its side margin left free.
    void ExpectInsideTheView() {
        const glm::vec2 canvas = rt::Canvas::SizeFor(rt::Screen::Current());
        for (const char* root : {"UI Container", "TD Canvas"}) {
            rt::Node* node = game->GetUi().FindElement(root);
            ASSERT_NE(node, nullptr) << root;
            for (const std::string& past : ui_test::ElementsPastTheSides(*node, canvas))
                ADD_FAILURE() << past << " runs past the side of the view";
        }
    }
    void ExpectScreenInsideTheView(const std::string& screen) {
        SCOPED_TRACE(screen);
        KeepWindowPicture(screen);
        ExpectInsideTheView();
    }
    void ExpectClearOfTheBanner(const std::string& screen, const std::vector<std::string>& elements = {}) {
        ASSERT_TRUE(BannerOnScreen()) << screen;
        ExpectClearOf("Ad Banner", screen, elements);
    }

    // The name, the line and the badge of an ad fit their boxes, in every language and for
    // each of the promoted games, and the name keeps clear of the badge.
    void ExpectTheTextsFit(const char* ad) {
        rt::Node* node = rt::SimAdSystem::Current()->Layer()->Find(ad);
        auto* title = node->Find("Title")->GetComponent<rt::LocalizedText>();
        auto* tagline = node->Find("Tagline")->GetComponent<rt::LocalizedText>();
        rt::Node* badge = node->Find("Ad Badge");
        const std::string shownTitle = title->term, shownTagline = tagline->term;
        const std::string language = rt::Localization::Current().CurrentLanguage();
        for (const auto& each : rt::Localization::Current().Languages()) {
            ASSERT_TRUE(rt::Localization::Current().SetCurrentLanguage(each.name));
            Run("frames 2");  // placed again for the badge's word, and fitted
            EXPECT_FALSE(ui_test::Overlap(BoxOf(title->GetNode()), BoxOf(badge))) << ad << ", " << each.name;
            for (const char* promo : {"PromoGameA", "PromoGameB", "PromoGameC"}) {
                title->SetTerm(std::string("CrossPromo/") + promo + " Title");
                tagline->SetTerm(std::string("CrossPromo/") + promo + " Desc");
                for (rt::LocalizedText* text :
                     {title, tagline, badge->Find("Text")->GetComponent<rt::LocalizedText>()}) {
                    text->Fit();  // what showing it does
                    rt::Text* shown = text->GetNode()->GetComponent<rt::Text>();
                    const std::string overflow = ui_test::TextOverflow(*shown);
                    EXPECT_TRUE(overflow.empty())
                        << ad << ", " << each.name << ": \"" << shown->text << "\" " << overflow;
                }
            }
        }
        title->SetTerm(shownTitle);
        tagline->SetTerm(shownTagline);
        ASSERT_TRUE(rt::Localization::Current().SetCurrentLanguage(language));
        Run("frames 2");
    }

    // The ad's size on the canvas, centred across the game's column and inside it.
    void ExpectSizedInTheColumn(const char* ad, glm::vec2 canvasSize) {
        SCOPED_TRACE(ad);
        const glm::vec2 canvas = rt::Canvas::SizeFor(rt::Screen::Current());
        const CanvasBox box = BoxOf(rt::SimAdSystem::Current()->Layer()->Find(ad));
        EXPECT_NEAR(box.max.x - box.min.x, canvasSize.x, 0.5f);
        EXPECT_NEAR(box.max.y - box.min.y, canvasSize.y, 0.5f);
        EXPECT_NEAR(box.min.x + box.max.x, canvas.x, 0.5f) << "centred";
        EXPECT_GE(box.min.x, -0.01f) << "inside the column";
        EXPECT_LE(box.max.x, canvas.x + 0.01f);
        EXPECT_GE(box.min.y, 0.0f);
        EXPECT_LE(box.max.y, canvas.y);
    }

    // With RT_SHOT_DIR set, the window as drawn now is kept there (to look at every screen with
    // its ad at every size).
    void KeepWindowPicture(std::string name) {
        const char* folder = std::getenv("RT_SHOT_DIR");
        if (folder == nullptr) return;
        std::replace(name.begin(), name.end(), ' ', '-');
        auto& window = dynamic_cast<rt::test::FixedStepWindow&>(game->GetEngine().GetBackend());
        if (window.DrawWindow(game->GetEngine(), picture))
            rt::SavePng(std::filesystem::path(folder) / (Shot(name) + ".png"), picture);
    }

    // The window drawn whole, and its pixels along a row through the banner's middle: those of
    // the banner's span (window x from `left` to `right`) and those beside it.
    struct BannerRow {
        int left = 0, right = 0;
        std::vector<rt::Color32> pixels;
    };
    BannerRow DrawBannerRow(const std::string& name) {
        auto& window = dynamic_cast<rt::test::FixedStepWindow&>(game->GetEngine().GetBackend());
        BannerRow row;
        EXPECT_TRUE(window.DrawWindow(game->GetEngine(), picture));
        if (const char* folder = std::getenv("RT_SHOT_DIR"))
            rt::SavePng(std::filesystem::path(folder) / (Shot(name) + ".png"), picture);
        glm::vec2 corners[4];  // view pixels: bottom left, top left, top right, bottom right
        BannerNode()->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        const rt::Screen& screen = rt::Screen::Current();
        row.left = screen.offsetX + static_cast<int>(corners[0].x) + 1;
        row.right = screen.offsetX + static_cast<int>(corners[2].x) - 1;
        const int y = screen.offsetY + static_cast<int>((corners[0].y + corners[1].y) / 2.0f);
        for (int x = 0; x < picture.width; ++x)
            row.pixels.push_back(picture.At(x, y));
        return row;
    }
    static int Brightest(const rt::Color32& c) { return std::max({int{c.r}, int{c.g}, int{c.b}}); }

    // Drawn in the window, the banner lies inside the game's column (the bars beside it stay
    // black), and an interstitial's dark cover lies over all of it.
    void ExpectAnInterstitialCoversTheBanner() {
        const rt::Screen& screen = rt::Screen::Current();
        const BannerRow before = DrawBannerRow("banner");
        int white = 0;
        for (int x = 0; x < static_cast<int>(before.pixels.size()); ++x) {
            const bool inColumn = x >= screen.offsetX && x < screen.offsetX + screen.width;
            if (!inColumn) {
                EXPECT_EQ(Brightest(before.pixels[x]), 0) << "the bar at window x " << x;
            }
            if (x >= before.left && x <= before.right && Brightest(before.pixels[x]) > 245) ++white;
        }
        EXPECT_GT(white, (before.right - before.left) / 2) << "the white strip is drawn";

        LoadFirstInterstitial();
        Interstitial()->ShowAd(KZAdPlacement::Home);
        Run("wait 0.5");
        const BannerRow covered = DrawBannerRow("interstitial");
        for (int x = 0; x < static_cast<int>(covered.pixels.size()); ++x)
            EXPECT_LT(Brightest(covered.pixels[x]), 60)
                << "the banner's row at window x " << x << " shows through";
        Run("ads complete");
        Run("ads close");
        Run("frames 2");
        ASSERT_EQ(Ads()["card"], nullptr);
    }

    // At the start of PlayEnd: the result screen shows `lure`, in place of the game's own draw,
    // and the banner is up or down as that offer's end of play leaves it.
    void ReplaceTheLure(KZResultLureType lure) {
        ASSERT_EQ(State(), "PlayEnd");
        Manager()->lureType = lure;
        KZADManager::Instance()->StartPlayEndState();
        if (lure == KZResultLureType::Share || lure == KZResultLureType::CoinFree)
            Banner()->ShowAd(KZAdPlacement::Always, 0.0f);  // had the draw taken it down
    }
    // The run ends now; `lure` is the offer the result screen then shows.
    void DieAndReachResultWith(KZResultLureType lure) {
        Manager()->StartPlayDeadBeginState();
        ASSERT_TRUE(WaitUntil(4.0, [this] { return State() == "PlayEnd"; }));
        ReplaceTheLure(lure);
        ASSERT_TRUE(WaitUntil(2.0, [this] { return State() == "Result"; }));
        Run("frames 2");
        if (lure == KZResultLureType::MRec) Run("ads load a mrec");
        Run("wait 2.2");  // every part has dropped in
    }
    void GoHome() {
        Tap("Home Btn");
        ASSERT_TRUE(WaitUntil(2.0, [this] { return State() == "Home"; }));
        Run("wait 1.5");
    }

    std::shared_ptr<std::string> windowProblem;
    rt::Screen savedScreen;
};

// Home, the screens opened from it, and the two that take the banner away (the stage grid, the
// characters) with what they open: the banner comes back 3 s after they close.
TEST_P(BannerLayoutTest, HomeAndItsScreensKeepTheirButtonsAboveTheBanner) {
    ReachHomeWithTheBanner();
    // 320 x 50 units on a phone, 728 x 90 on a tablet, at the bottom of the column.
    EXPECT_EQ(KZConst::GetDeviceType(), GetParam().tablet ? KZDeviceType::Tablet : KZDeviceType::Phone);
    ExpectSizedInTheColumn("Ad Banner", GetParam().bannerCanvasSize);
    EXPECT_NEAR(BoxOf(BannerNode()).min.y, 0.0f, 0.01f) << "at the bottom";
    ExpectTheTextsFit("Ad Banner");
    ExpectClearOfTheBanner("home",
                           {"Home Panel/More Games Btn", "Home Panel/Site Btn", "Home Panel/Store Btn"});
    ExpectAnInterstitialCoversTheBanner();

    Tap("Daily Challenge Btn");
    Run("wait 0.8");
    ExpectClearOfTheBanner("daily challenges", {"Daily Challenge Panel/Next Challenge/Label",
                                                "Daily Challenge Panel/Next Challenge/Time Text"});
    Back();
    Tap("Daily Reward Btn");
    Run("wait 0.8");
    ExpectClearOfTheBanner("daily reward", {"Daily Reward Panel/Noti Permission"});
    Back();
    Tap("Shop Btn");
    Run("wait 0.8");
    ExpectClearOfTheBanner("shop", {"Shop Panel/Card/Coin Video Btn"});
    Back();
    Tap("Settings Btn");
    Run("wait 0.8");
    ExpectScreenInsideTheView("settings");
    Tap("Language Btn");
    Run("wait 0.8");
    ExpectScreenInsideTheView("language");
    Back();
    Back();
    Run("key escape");
    Run("wait 0.8");
    ExpectScreenInsideTheView("quit dialog");
    Tap("Cancel Btn");
    Run("wait 0.8");

    Tap("Stage Btn");
    Run("wait 0.8");
    EXPECT_FALSE(BannerOnScreen()) << "the stage grid takes it away";
    ExpectScreenInsideTheView("stage grid");
    Tap("Stage Item Btn 1");
    Run("wait 3.2");
    ExpectClearOfTheBanner("stage preview", {"Stage Preview Panel/Card/Play Btn"});
    Back();
    Back();

    Data()->AddCoin(1000);
    Tap("Character Btn");
    Run("wait 0.8");
    EXPECT_FALSE(BannerOnScreen()) << "the characters take it away";
    Tap("Tab Pattern");
    Run("wait 0.6");
    ExpectScreenInsideTheView("characters");
    for (KZUICharacterItemBtn* button : KZUICharacterScrollView::Instance()->arrItemBtn)
        if (button->GetNode()->ActiveSelf() && button->GetCharacterName() == "Pattern01") button->OnClick();
    Run("wait 3.2");
    ExpectClearOfTheBanner("purchase confirmation",
                           {"Character Buy Confirm Panel/Content Container/Content/Yes Btn"});
    Tap("Yes Btn");
    Run("wait 0.8");
    ExpectClearOfTheBanner("purchase share offer", {"Character Unlock Share Panel/Share Sheet Btn"});
}

// Play's visible controls (the brake and run pads) and the result screens of both modes: the
// continue offer, the two offers that keep the banner (share, free coins) and the stage menu.
TEST_P(BannerLayoutTest, PlayAndTheResultScreensKeepTheirControlsAboveTheBanner) {
    ReachHomeWithTheBanner();
    Tap("Infinity Btn");
    Run("wait 2.5");
    ASSERT_EQ(State(), "Play");
    ExpectClearOfTheBanner("play", {"TD Canvas/Play Panel/Tuto Left", "TD Canvas/Play Panel/Tuto Right"});

    DieAndReachResultWith(KZResultLureType::Share);
    ExpectClearOfTheBanner("result with the share offer", {"Result Panel/Lure Container/Big Share Btn"});
    GoHome();
    Tap("Infinity Btn");
    Run("wait 2.5");
    DieAndReachResultWith(KZResultLureType::CoinFree);
    ExpectClearOfTheBanner(
        "result with free coins",
        {"Result Panel/Lure Container/Coin Free Container/Get Btn", "Result Panel/Small Share Btn"});
    GoHome();

    // The rectangle's offer takes the banner down at the end of play and shows the rectangle.
    Tap("Infinity Btn");
    Run("wait 2.5");
    DieAndReachResultWith(KZResultLureType::MRec);
    ASSERT_EQ(Ads()["mrec"]["onScreen"], true);
    EXPECT_FALSE(BannerOnScreen());
    ExpectSizedInTheColumn("Ad Rectangle", GetParam().rectangleCanvasSize);
    ExpectTheTextsFit("Ad Rectangle");
    ExpectClearOf("Ad Rectangle", "result with the rectangle", {"Result Panel/Continue Container/Home Btn"});
    GoHome();

    Manager()->currStageLevel = Manager()->nextStageLevel = 1;
    Manager()->currStageNum = Manager()->nextStageNum = 1;
    Manager()->StartHomeEndState();
    Run("wait 2.5");
    ASSERT_EQ(State(), "Play");
    ExpectClearOfTheBanner("stage play");
    Manager()->isStageClear = true;
    Manager()->StartPlayEndState();
    ReplaceTheLure(KZResultLureType::Share);
    ASSERT_TRUE(WaitUntil(2.0, [this] { return State() == "Result"; }));
    Run("wait 2.2");
    ExpectClearOfTheBanner("stage result", {"Result Panel/Stage Menu Container/Home Btn",
                                            "Result Panel/Stage Menu Container/Retry Btn",
                                            "Result Panel/Stage Menu Container/Next Btn"});
}

// The player resizes the window mid-session to a shape of the other kind (a phone's to a
// landscape column, a tablet's to a tall phone's): the banner made for the first shape stays
// inside the new column, clear of the home screen's buttons, and the rectangle of the next
// result is placed for the new view.
TEST_P(BannerLayoutTest, AfterTheWindowChangesShapeTheAdsStayInTheColumn) {
    ReachHomeWithTheBanner();
    auto& window = dynamic_cast<rt::test::FixedStepWindow&>(game->GetEngine().GetBackend());
    GetParam().tablet ? window.Resize(540, 1200) : window.Resize(1280, 720);
    Run("wait 1");
    ASSERT_NE(rt::Screen::Current().Aspect() < rt::DeviceScreen::kTabletMaxAspect, GetParam().tablet);
    const glm::vec2 canvas = rt::Canvas::SizeFor(rt::Screen::Current());
    const CanvasBox banner = BoxOf(BannerNode());
    EXPECT_GE(banner.min.x, -0.01f) << "inside the column";
    EXPECT_LE(banner.max.x, canvas.x + 0.01f);
    EXPECT_NEAR(banner.min.y, 0.0f, 0.01f);
    ExpectClearOfTheBanner("home, resized", {"Home Panel/More Games Btn"});

    Tap("Infinity Btn");
    Run("wait 2.5");
    DieAndReachResultWith(KZResultLureType::MRec);
    ASSERT_EQ(Ads()["mrec"]["onScreen"], true);
    const CanvasBox rectangle = BoxOf(rt::SimAdSystem::Current()->Layer()->Find("Ad Rectangle"));
    EXPECT_NEAR(rectangle.min.x + rectangle.max.x, canvas.x, 0.5f) << "centred in the new column";
    EXPECT_GE(rectangle.min.y, 0.0f);
    ExpectClearOf("Ad Rectangle", "result with the rectangle, resized",
                  {"Result Panel/Continue Container/Home Btn"});
}

INSTANTIATE_TEST_SUITE_P(Windows, BannerLayoutTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ads_test
