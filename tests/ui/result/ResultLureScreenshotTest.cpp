// The result screen's offers drawn for real (offscreen GL) after an endless run: each offer sits
// in the lower part of the page, under the continue offer and inside the view, in its colours,
// on a phone, a tall phone and a tablet. Set RT_SHOT_DIR to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ResultGameFixture.h"
#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace result_test {
namespace {

// A band along the top of a button's face, above its label.
constexpr glm::vec4 kTopBand{0.3f, 0.04f, 0.7f, 0.16f};

struct LureShot {
    const char* name;
    KZResultLureType lure;
    int width, height;
};

class ResultLureScreenshotTest : public ResultGameFixture, public ::testing::WithParamInterface<LureShot> {
protected:
    ResultLureScreenshotTest() {
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = GetParam().width;
        screen.height = screen.windowHeight = GetParam().height;
        KZConst::ResetCache();
    }
    ~ResultLureScreenshotTest() override { KZConst::ResetCache(); }

    // An element's rectangle on the picture: left, top, right, bottom in pixels.
    static glm::vec4 Box(const std::string& path) {
        glm::vec2 corners[4];  // bl, tl, tr, br
        ResultNode(path)->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        return {corners[1].x, corners[1].y, corners[3].x, corners[3].y};
    }
    // The average colour over a part of an element's rectangle (fractions from its top-left
    // corner: left, top, right, bottom), by default the middle half.
    glm::vec3 Mean(const std::string& path, glm::vec4 part = {0.25f, 0.25f, 0.75f, 0.75f}) {
        const glm::vec4 r = Box(path);
        const glm::vec2 size(r.z - r.x, r.w - r.y);
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = static_cast<int>(r.y + size.y * part.y); y < static_cast<int>(r.y + size.y * part.w);
             ++y)
            for (int x = static_cast<int>(r.x + size.x * part.x); x < static_cast<int>(r.x + size.x * part.z);
                 ++x, ++n) {
                const rt::Color32 c = picture.At(x, y);
                sum += glm::vec3(c.r, c.g, c.b);
            }
        return n > 0 ? sum / static_cast<float>(n) : sum;
    }
    // How many distinct colours (to 1/16 per channel) the element's rectangle holds.
    int Colours(const std::string& path) {
        const glm::vec4 b = Box(path);
        std::vector<bool> seen(4096);
        int count = 0;
        for (int y = static_cast<int>(b.y); y < static_cast<int>(b.w); y += 2)
            for (int x = static_cast<int>(b.x); x < static_cast<int>(b.z); x += 2) {
                const rt::Color32 c = picture.At(x, y);
                const int key = (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4);
                if (!seen[key]) ++count;
                seen[key] = true;
            }
        return count;
    }

    rt::Image picture;
};

TEST_P(ResultLureScreenshotTest, TheOfferShowsUnderTheContinueOffer) {
    rt::Renderer* renderer = game->GetEngine().GetBackend().AcquireRenderer();
    if (renderer == nullptr)
        GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
    StartFirstRun();
    // The big share offer shows the run, so play is captured as in a window.
    if (GetParam().lure == KZResultLureType::Share) {
        Manager()->captureScreenshots = true;
        Run("wait 1.5");  // a picture of the road
    }
    Data()->AddCurrentScore(42);
    Manager()->StartPlayDeadBeginState();
    ASSERT_TRUE(WaitUntil(4.0, [this] { return State() == "PlayEnd"; }));
    Manager()->lureType = GetParam().lure;
    if (GetParam().lure == KZResultLureType::CrossPromo) rt::Random::PushScripted(0);  // the first game
    Run("wait 5");  // every part shown, the stars popped in
    std::string why;
    ASSERT_TRUE(renderer->CaptureFrame(game->GetEngine().Root(), rt::Screen::Current(), picture, &why))
        << why;
    if (const char* dir = std::getenv("RT_SHOT_DIR"))
        rt::SavePng(std::filesystem::path(dir) / (std::string("result-lure-") + GetParam().name + ".png"),
                    picture);

    const glm::vec4 lure = Box("Lure Container");
    const glm::vec4 home = Box("Continue Container/Home Btn");
    EXPECT_GT(lure.y, home.w) << "below the home button";
    EXPECT_GE(lure.x, 0.0f);
    EXPECT_LE(lure.z, static_cast<float>(picture.width));
    EXPECT_LE(lure.w, static_cast<float>(picture.height)) << "inside the view";

    const auto near = [](glm::vec3 c, glm::vec3 expected, float tolerance) {
        return glm::all(glm::lessThanEqual(glm::abs(c - expected), glm::vec3(tolerance)));
    };
    switch (GetParam().lure) {
        case KZResultLureType::CoinFree: {
            const glm::vec3 coin = Mean("Lure Container/Coin Free Container/Coin/Icon");
            EXPECT_GT(coin.r, 200.0f) << "a gold coin";
            EXPECT_LT(coin.b, 120.0f);
            // The button's face is the accent colour or (blinking) white.
            const glm::vec3 face = Mean("Lure Container/Coin Free Container/Get Btn/Face");
            EXPECT_TRUE(near(face, {252, 19, 104}, 60) || near(face, {255, 255, 255}, 60))
                << face.r << "," << face.g;
            EXPECT_GT(Colours("Lure Container/Coin Free Container/Coin Amount"), 3)
                << "the amount is written";
            break;
        }
        case KZResultLureType::Rate:
            for (const char* star : {"Star 0", "Star 4"}) {
                const glm::vec3 gold = Mean(std::string("Lure Container/Rate Container/Stars/") + star);
                EXPECT_GT(gold.r, 200.0f) << star;
                EXPECT_GT(gold.g, 130.0f) << star;
                EXPECT_LT(gold.b, 110.0f) << star;
            }
            EXPECT_TRUE(
                near(Mean("Lure Container/Rate Container/Rate Btn/Face", kTopBand), {252, 19, 104}, 40));
            break;
        case KZResultLureType::Share:
            EXPECT_GT(Colours("Lure Container/Big Share Btn/Window"), 40) << "a picture of the run";
            EXPECT_TRUE(near(Mean("Lure Container/Big Share Btn/Pill/Face", kTopBand), {252, 19, 104}, 40));
            EXPECT_EQ(ResultNode("Small Share Btn")->GetComponent<rt::CanvasGroup>()->alpha, 0.0f)
                << "no second share button beside the scores";
            break;
        default:
            EXPECT_GT(Colours("Lure Container/Cross Promo Container/Landscape Mask"), 40)
                << "a picture, not a fill";
            EXPECT_GT(Colours("Lure Container/Cross Promo Container/Info/App Icon"), 10);
            EXPECT_TRUE(near(Mean("Lure Container/Cross Promo Container/Info/Download Btn/Face", kTopBand),
                             {50, 198, 100}, 40));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, ResultLureScreenshotTest,
    ::testing::Values(LureShot{"coinfree", KZResultLureType::CoinFree, 1080, 1920},
                      LureShot{"rate", KZResultLureType::Rate, 1080, 1920},
                      LureShot{"crosspromo", KZResultLureType::CrossPromo, 1080, 1920},
                      LureShot{"share", KZResultLureType::Share, 1080, 1920},
                      LureShot{"share-tall", KZResultLureType::Share, 900, 1980},
                      LureShot{"share-tablet", KZResultLureType::Share, 1536, 2048},
                      LureShot{"coinfree-tall", KZResultLureType::CoinFree, 900, 1980},
                      LureShot{"rate-tall", KZResultLureType::Rate, 900, 1980},
                      LureShot{"crosspromo-tall", KZResultLureType::CrossPromo, 900, 1980},
                      LureShot{"coinfree-tablet", KZResultLureType::CoinFree, 1536, 2048},
                      LureShot{"rate-tablet", KZResultLureType::Rate, 1536, 2048},
                      LureShot{"crosspromo-tablet", KZResultLureType::CrossPromo, 1536, 2048}),
    [](const ::testing::TestParamInfo<LureShot>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

}  // namespace
}  // namespace result_test
