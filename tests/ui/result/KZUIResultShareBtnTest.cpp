// The small share button of the result screen in the whole game: when it appears (never beside
// the big share offer), the pictures it cycles, the picture sized to cover its window, and what
// a tap shares.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ResultGameFixture.h"
#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "ui/result/KZUIResultShareBtn.h"

namespace result_test {
namespace {

class KZUIResultShareBtnTest : public ResultGameFixture {
protected:
    static KZUIResultShareBtn* Btn() { return Panel()->smallShareBtn; }
    static bool Shown() { return Btn()->canvasGroup->interactable && Btn()->canvasGroup->alpha > 0.0f; }
};

// The sequence's first frame and four steps of 0.3 s: the button comes 1.2 s in, unless the
// big share offer is the lure.
TEST_F(KZUIResultShareBtnTest, AppearsAfterOnePointTwoSecondsUnlessTheLureIsTheShareOffer) {
    StartFirstRun();
    for (KZResultLureType lure : {KZResultLureType::CoinFree, KZResultLureType::Share}) {
        SCOPED_TRACE(ToString(lure));
        DieAndReachResultBegin();
        Manager()->lureType = lure;
        Run("wait 1.15");
        EXPECT_FALSE(Shown());
        Run("wait 0.1");
        EXPECT_EQ(Shown(), lure != KZResultLureType::Share);
        Run("wait 2");
        EXPECT_EQ(Shown(), lure != KZResultLureType::Share) << "and it stays";
        GoHomeAndPlayAgain();
        EXPECT_FALSE(Shown()) << "hidden with the screen";
    }
}

// The pictures of the run one a second (the ring, then the end-of-play picture), round and
// round; without any picture (a run nobody could draw) the window shows its own art.
TEST_F(KZUIResultShareBtnTest, CyclesTheRunsPicturesAndTheEndOfPlayPicture) {
    StartFirstRun();
    DieAndReachResultBegin();
    Manager()->lureType = KZResultLureType::CoinFree;
    // As if two play pictures and the end-of-play picture had been taken.
    Manager()->screenShotCount = 2;
    Manager()->hasShareScreenShot = true;
    ASSERT_TRUE(WaitUntil(2.0, [] { return Btn()->IsRoutineRunning("EnuShow"); }));
    rt::RawImage* picture = Btn()->screenshotRawImg;
    std::vector<const rt::Texture*> shown;
    for (int second = 0; second < 4; ++second) {
        shown.push_back(picture->GetNode()->ActiveSelf() ? picture->texture.get() : nullptr);
        Run("wait 1");
    }
    const auto& ring = Manager()->arrGifScreenShotTexture2D;
    EXPECT_EQ(shown,
              (std::vector<const rt::Texture*>{ring[0].get(), ring[1].get(),
                                               Manager()->shareScreenShotTexture2D.get(), ring[0].get()}));

    GoHomeAndPlayAgain();
    EXPECT_EQ(picture->texture, nullptr) << "Hide clears the picture";
    DieAndReachResultBegin();
    Manager()->lureType = KZResultLureType::CoinFree;
    Manager()->screenShotCount = 0;
    Manager()->hasShareScreenShot = false;
    Run("wait 2");
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(picture->GetNode()->ActiveSelf()) << "no blank white picture";
}

struct CoverCase {
    const char* name;
    glm::vec2 parent;
    float screenAspect;
    glm::vec2 size;
};

class CoverSizeTest : public ::testing::TestWithParam<CoverCase> {};

// The picture has the screen's shape and covers its window: as wide as the window when the
// screen is taller than it, else as high.
TEST_P(CoverSizeTest, CoversTheParentAtTheScreensShape) {
    const CoverCase& c = GetParam();
    const glm::vec2 size = KZUIResultShareBtn::CoverSize(c.parent, c.screenAspect);
    EXPECT_FLOAT_EQ(size.x, c.size.x);
    EXPECT_FLOAT_EQ(size.y, c.size.y);
    EXPECT_GE(size.x, c.parent.x);
    EXPECT_GE(size.y, c.parent.y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CoverSizeTest,
                         ::testing::Values(CoverCase{"TallScreenWideWindow", {200, 300}, 2.0f, {200, 400}},
                                           CoverCase{"WideScreenTallWindow", {200, 450}, 1.5f, {300, 450}},
                                           CoverCase{"SameShape", {100, 200}, 2.0f, {100, 200}},
                                           CoverCase{"NoWindowYet", {0, 0}, 2.0f, {0, 0}}),
                         [](const ::testing::TestParamInfo<CoverCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KZUIResultShareBtnTest, ThePictureCoversItsWindowInTheGame) {
    StartFirstRun();
    const rt::RectTransform* window =
        Btn()->screenshotRawImg->GetNode()->Parent()->GetComponent<rt::RectTransform>();
    const rt::RectTransform* picture = Btn()->screenshotRawImg->GetNode()->GetComponent<rt::RectTransform>();
    EXPECT_GE(picture->Width(), window->Width() - 0.01f);
    EXPECT_GE(picture->Height(), window->Height() - 0.01f);
    EXPECT_NEAR(picture->Height() / picture->Width(), rt::Screen::Current().Aspect(), 1e-3);
}

// The text is exact (no space between the number and "points!"), the link is the game's page,
// and the "Share" event says it came from the result screen.
TEST_F(KZUIResultShareBtnTest, ATapSharesTheScoreTheLinkAndSendsTheEvent) {
    EXPECT_EQ(KZUIResultShareBtn::ShareText(1234567), "I just scored 1234567points! #RoadTrot @KAZEMO ");
    StartFirstRun();
    Data()->AddCurrentScore(42);
    DieAndReachResultBegin();
    Manager()->lureType = KZResultLureType::CoinFree;
    Run("wait 2");
    const int clicks = Played("uiClickNormal");
    ASSERT_EQ(Run("tap Small Share Btn")["hit"], "Small Share Btn");
    EXPECT_EQ(Played("uiClickNormal"), clicks + 1);

    std::ifstream in(dir / "pictures" / "share-0001-sheet.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "I just scored 42points! #RoadTrot @KAZEMO  " + KZConst::ThisAppSiteUrl() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pictures" / "share-0001-sheet.png"))
        << "no picture was taken in a run without a renderer, and no blank one is shared";
    int shares = 0;
    for (const nlohmann::json& e : Events())
        if (e["event"] == "Share") {
            ++shares;
            EXPECT_EQ(e["params"]["ShareType"], "Result");
        }
    EXPECT_EQ(shares, 1);
}

}  // namespace
}  // namespace result_test
