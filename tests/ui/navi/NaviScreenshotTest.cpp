// The navigation bar drawn for real (hidden GL context) over a sky-blue game view and over a
// light panel: its widgets show where they belong, bright over the view and dark over panels.
// Set RT_UI_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "flow/KZConst.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFixture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "ui/KZUIContainer.h"
#include "ui/UiTypes.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/navi/KZUINaviRankContainer.h"

namespace {

// One view to draw. The name becomes both the test's suffix and the start of the picture's file
// name, so it has to be unique and made of letters, digits or underscores.
struct ViewSize {
    int width, height;
    const char* name;
    int coins, rank;  // the tall (narrowest) view shows the widest texts
};

class NaviScreenshotTest : public rt::test::RenderFixture, public ::testing::WithParamInterface<ViewSize> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp() returns only from that function, so it is checked again here
        // before anything uses the view.
        if (IsSkipped()) return;
        // The view size is set and the cache emptied before the bar loads, so that its layout is
        // worked out for this view.
        SetView(GetParam().width, GetParam().height);
        KZConst::ResetCache();
        engine.AddModule(&ui);
        rt::RegisterUiTypes(registry);
        ::RegisterUiTypes(registry);
        AddCamera({0, 5, -10}, {20, 0, 0}, {0.45f, 0.72f, 0.93f, 1});
        canvas = engine.Root().CreateChild("UI");
        canvas->AddComponent<rt::Canvas>();
        canvas->AddComponent<rt::RectTransform>();
        uiRoot = canvas->AddComponent<KZUIContainer>();
        // The panel's anchors span the whole canvas and it starts hidden. It is created before the
        // bar, which has to show on top of it in the dark picture.
        panel = canvas->CreateChild("Panel");
        auto* rect = panel->AddComponent<rt::RectTransform>();
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(1.0f);
        rect->sizeDelta = glm::vec2(0.0f);
        panel->AddComponent<rt::UiImage>()->color = uiRoot->GetPanelBgColor();
        panel->SetActive(false);
        rt::Node* bar = loader.Instantiate("Prefabs/UI/Navi Container", canvas);
        ASSERT_NE(bar, nullptr);
        navi = bar->GetComponent<KZUINaviContainer>();
        navi->Create();
        // Two calls, so that the counter has a gain to show: for the phone view 12345 first, then
        // 12375 with a gain of 30.
        KZUINaviCoinContainer::Instance()->SetCoinCount(GetParam().coins - 30);
        // The first rank shows no arrow, so 5000 is only the start of the change: 4990 is then a
        // climb of 10 places, and 0 a fall to the bottom.
        navi->GetRankContainer()->SetRank(5000);
        navi->GetRankContainer()->SetRank(GetParam().rank);
        KZUINaviCoinContainer::Instance()->SetCoinCount(GetParam().coins, 30);
        navi->ShowSettingsBtn();
    }
    void TearDown() override {
        // The engine must let go of ui, which is destroyed with this class before its base. After
        // a skip SetUp() may not have added it, so a null renderer means there is nothing to
        // remove.
        if (renderer) engine.RemoveModule(&ui);
        KZConst::ResetCache();
    }

    rt::Image Shot(const char* name) {
        engine.Step();  // fills the UI's draw list
        rt::Image image = Capture();
        // Saving is optional and does not affect the checks; the phone view's first picture
        // becomes phone-navi-bright.png.
        if (const char* dir = std::getenv("RT_UI_SHOT_DIR"))
            rt::SavePng(std::filesystem::path(dir) / (std::string(GetParam().name) + "-" + name), image);
        return image;
    }
    glm::ivec2 Centre(const char* path) const {
        const glm::vec2 c = navi->GetNode()->Find(path)->GetComponent<rt::RectTransform>()->ViewCenter();
        return {static_cast<int>(c.x), static_cast<int>(c.y)};
    }
    // How many pixels in a box around an element's centre are near this grey level.
    static int CountNear(const rt::Image& image, glm::ivec2 centre, int half, int level) {
        // The box is 2 * half + 1 pixels on a side, so a half of 40 looks at 81 x 81 pixels.
        // Nothing clips it here, so it has to lie inside the picture.
        int count = 0;
        for (int y = centre.y - half; y <= centre.y + half; ++y)
            for (int x = centre.x - half; x <= centre.x + half; ++x) {
                const rt::Color32 c = image.At(x, y);
                // All three channels must be within 29 of the level: 226 and up for white, 29 and
                // below for black. The sky's red is about 115, so the background is not counted as
                // white.
                if (std::abs(c.r - level) < 30 && std::abs(c.g - level) < 30 && std::abs(c.b - level) < 30)
                    ++count;
            }
        return count;
    }

    rt::UiSystem ui;
    rt::Resources resources{rt::Resources::DefaultRoots()};
    rt::TypeRegistry registry;
    rt::SceneLoader loader{resources, registry};
    rt::Node* canvas = nullptr;
    rt::Node* panel = nullptr;
    KZUIContainer* uiRoot = nullptr;
    KZUINaviContainer* navi = nullptr;
};

TEST_P(NaviScreenshotTest, WidgetsShowBrightOverTheViewAndDarkOverAPanel) {
    // Long enough for the button's delay and pop, 36 frames, and for the rank text's 60-frame
    // flash, after which its digits are white again.
    for (int i = 0; i < 60; ++i)
        engine.Step();
    const rt::Image bright = Shot("navi-bright.png");
    const rt::Color32 coin =
        bright.At(Centre("Coin Container/Curr Coin Icon").x, Centre("Coin Container/Curr Coin Icon").y);
    // Red above 200 rules out the sky, and the lead of more than 80 over blue rules out a white or
    // grey pixel.
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.r, coin.b + 80) << "the coin is gold";
    EXPECT_GT(CountNear(bright, Centre("Settings Btn"), 40, 255), 100) << "a white gear";
    EXPECT_GT(CountNear(bright, Centre("Coin Container/Shop Btn"), 40, 255), 100) << "a white shop icon";
    EXPECT_GT(CountNear(bright, Centre("Rank Container/Curr Rank"), 60, 255), 50) << "white rank digits";

    // The panel only supplies the light background; the dark tint comes from ShowBackBtn().
    panel->SetActive(true);
    navi->ShowBackBtn();
    for (int i = 0; i < 60; ++i)
        engine.Step();
    const rt::Image dark = Shot("navi-dark.png");
    EXPECT_GT(CountNear(dark, Centre("Back Btn"), 40, 0), 100) << "a black back arrow";
    // A small box of 11 x 11 pixels at the gear's centre. Zero also requires that whatever shows
    // in its place is not itself near white.
    EXPECT_EQ(CountNear(dark, Centre("Settings Btn"), 5, 255), 0) << "the gear has gone";
    EXPECT_GT(CountNear(dark, Centre("Rank Container/Curr Rank"), 60, 0), 50) << "dark rank digits";
}

// 1080x2376 is taller than one to two, so the tall view also draws the bar in its moved-down
// position.
INSTANTIATE_TEST_SUITE_P(Views, NaviScreenshotTest,
                         ::testing::Values(ViewSize{1080, 1920, "phone", 12375, 4990},
                                           ViewSize{1080, 2376, "tall", 123456, 0},
                                           ViewSize{1536, 2048, "tablet", 875, 12}),
                         [](const ::testing::TestParamInfo<ViewSize>& info) { return info.param.name; });

}  // namespace
