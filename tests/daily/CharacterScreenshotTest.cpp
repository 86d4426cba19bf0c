// The character screens drawn for real (offscreen GL) as a player sees them: each kind's tab,
// the purchase confirmation and the share offer; and the cube wearing a face and a flag in play.
// Set RT_SHOT_DIR to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CharacterGameFixture.h"
#include "flow/KZConst.h"
#include "platform/loop/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace character_test {
namespace {

class CharacterScreenshotTest : public CharacterGameFixture {
protected:
    // The frame as drawn, kept under RT_SHOT_DIR when that is set.
    bool Capture(const char* name) {
        renderer = game->GetEngine().GetBackend().AcquireRenderer();
        if (renderer == nullptr) return false;
        std::string why;
        EXPECT_TRUE(renderer->CaptureFrame(game->GetEngine().Root(), rt::Screen::Current(), picture, &why))
            << why;
        if (const char* folder = std::getenv("RT_SHOT_DIR"))
            rt::SavePng(std::filesystem::path(folder) / (std::string(name) + ".png"), picture);
        return true;
    }
    // The picture's colour at a point of an element, as a fraction of its rectangle from its top left.
    rt::Color32 At(rt::Node* node, glm::vec2 fraction = glm::vec2(0.5f)) {
        EXPECT_NE(node, nullptr);
        if (node == nullptr) return {};
        glm::vec2 corners[4];  // bl, tl, tr, br
        node->GetComponent<rt::RectTransform>()->GetViewCorners(corners);
        const glm::vec2 p = corners[1] + (corners[3] - corners[1]) * fraction;
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    rt::Node* Ui(const std::string& path) {
        return game->GetEngine().Root().Find("Main/UI Container/" + path);
    }
    // The share of the pixels round the cube's middle that pass `test`.
    template <class Test>
    double AroundTheCube(Test test) {
        const rt::Camera* camera = rt::Camera::FindMain(game->GetEngine().Root());
        EXPECT_NE(camera, nullptr);
        if (camera == nullptr) return 0.0;
        const glm::vec3 p =
            camera->WorldToPixel(Cube()->GetNode()->Position(), picture.width, picture.height);
        int hits = 0, all = 0;
        for (int y = static_cast<int>(p.y) - 30; y <= static_cast<int>(p.y) + 30; ++y)
            for (int x = static_cast<int>(p.x) - 30; x <= static_cast<int>(p.x) + 30; ++x) {
                if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                ++all;
                hits += test(picture.At(x, y)) ? 1 : 0;
            }
        return all > 0 ? static_cast<double>(hits) / all : 0.0;
    }
    static bool Near(rt::Color32 c, int r, int g, int b, int tolerance = 24) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
               std::abs(c.b - b) <= tolerance;
    }

    rt::Renderer* renderer = nullptr;
    rt::Image picture;
};

#define SKIP_WITHOUT_GL()                                            \
    if (game->GetEngine().GetBackend().AcquireRenderer() == nullptr) \
    GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem()

TEST_F(CharacterScreenshotTest, EachTabTheConfirmationAndTheShareOffer) {
    BeforeLaunch([](KZDataManager& data) { data.AddCoin(250); });
    Launch();
    SKIP_WITHOUT_GL();
    OpenCharacterScreen();
    Run("wait 0.5");
    ASSERT_TRUE(Capture("character-patterns"));
    // The opened tab in full white, the others faded over their navy.
    EXPECT_TRUE(Near(At(Ui("Character Panel/Tab Pattern/Icon"), {0.5f, 0.1f}), 255, 255, 255, 12))
        << "opened tab";
    const rt::Color32 faded = At(Ui("Character Panel/Tab Face/Icon"), {0.5f, 0.1f});
    EXPECT_LT(faded.r, 160) << "an unopened tab's icon is faded";
    // The first cell shows "Pattern00" in its pink, with the tick; the second its lock and price.
    rt::Node* first = Catalogue()->arrItemBtn[0]->GetNode();
    const rt::Color32 pink = At(first->Find("Image"), {0.12f, 0.5f});
    EXPECT_TRUE(pink.r > 220 && pink.g < 110 && pink.b > 80 && pink.b < 180)
        << "Pattern00's pink: " << int(pink.r) << " " << int(pink.g) << " " << int(pink.b);
    EXPECT_TRUE(Near(At(first->Find("Select Icon/Circle"), {0.5f, 0.15f}), 252, 19, 104, 24))
        << "the tick's disc";
    rt::Node* second = Catalogue()->arrItemBtn[1]->GetNode();
    EXPECT_TRUE(Near(At(second->Find("Lock Container/Price Bg"), {0.08f, 0.5f}), 252, 19, 104, 24))
        << "price tag";

    Tap("Tab Face");
    Run("wait 0.7");
    ASSERT_TRUE(Capture("character-faces"));
    EXPECT_TRUE(Near(At(Ui("Character Panel/Tab Face/Icon"), {0.5f, 0.1f}), 255, 255, 255, 12));
    // Face01's yellow shows through its lock's shade, darker.
    const rt::Color32 face = At(Catalogue()->arrItemBtn[1]->GetNode()->Find("Image"), {0.1f, 0.5f});
    EXPECT_GT(face.r, face.b + 40) << "a yellow face under the shade";

    Tap("Tab Flag");
    Run("wait 0.7");
    ASSERT_TRUE(Capture("character-flags"));
    EXPECT_TRUE(Near(At(Ui("Character Panel/Tab Flag/Icon"), {0.3f, 0.35f}), 255, 255, 255, 12));

    Tap("Tab Pattern");
    Run("wait 0.6");
    TapCharacter("Pattern27");
    Run("wait 0.8");
    ASSERT_TRUE(Capture("character-confirm"));
    EXPECT_TRUE(
        Near(At(Ui("Character Buy Confirm Panel/Content Container/Content/Yes Btn/Face"), {0.08f, 0.5f}), 252,
             19, 104));
    EXPECT_TRUE(Near(At(Ui("Character Buy Confirm Panel/Content Container/Content/Card"), {0.1f, 0.08f}), 255,
                     255, 255, 8))
        << "the white card";

    Tap("Yes Btn");
    Run("wait 0.8");
    ASSERT_TRUE(Capture("character-share"));
    const rt::Color32 tw =
        At(Ui("Character Unlock Share Panel/Content Container/Content/TW Btn/Face"), {0.9f, 0.5f});
    EXPECT_TRUE(Near(tw, 29, 161, 242)) << int(tw.r) << " " << int(tw.g) << " " << int(tw.b);
    const rt::Color32 fb =
        At(Ui("Character Unlock Share Panel/Content Container/Content/FB Btn/Face"), {0.9f, 0.5f});
    EXPECT_TRUE(Near(fb, 59, 89, 152)) << int(fb.r) << " " << int(fb.g) << " " << int(fb.b);
    EXPECT_TRUE(Near(At(Ui("Character Unlock Share Panel/Share Sheet Btn/Face"), {0.5f, 0.2f}), 64, 72, 120));
}

// On a tall phone (wider than 2:1) and a 4:3 tablet the grid's cells are 180 and 240 across with a
// tenth of that between them, and every column fits inside the scroll view.
struct ViewCase {
    const char* name;
    int width, height;
    float cell;
};
class CharacterGridViewTest : public CharacterScreenshotTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    CharacterGridViewTest() {
        viewWidth = GetParam().width;
        viewHeight = GetParam().height;
    }
};

TEST_P(CharacterGridViewTest, CellsFitTheView) {
    Launch();
    OpenCharacterScreen();
    const rt::GridLayoutGroup* grid = Catalogue()->gridLayout;
    ASSERT_NE(grid, nullptr);
    EXPECT_NEAR(grid->cellSize.x, GetParam().cell, 0.01f);
    EXPECT_NEAR(grid->cellSize.y, GetParam().cell, 0.01f);
    EXPECT_NEAR(grid->spacing.x, GetParam().cell / 10.0f, 0.01f);
    EXPECT_NEAR(grid->spacing.y, GetParam().cell / 10.0f, 0.01f);
    EXPECT_GE(grid->Columns(), 4);
    glm::vec2 view[4], last[4];
    Catalogue()->GetNode()->GetComponent<rt::RectTransform>()->GetViewCorners(view);
    Catalogue()
        ->arrItemBtn[static_cast<size_t>(grid->Columns() - 1)]
        ->GetNode()
        ->GetComponent<rt::RectTransform>()
        ->GetViewCorners(last);
    EXPECT_LE(last[3].x, view[3].x + 0.5f) << "the last column is inside the scroll view";
    if (game->GetEngine().GetBackend().AcquireRenderer() != nullptr)
        Capture((std::string("character-") + GetParam().name).c_str());
}

INSTANTIATE_TEST_SUITE_P(Views, CharacterGridViewTest,
                         ::testing::Values(ViewCase{"tall", 900, 1980, 180.0f},
                                           ViewCase{"tablet", 1536, 2048, 240.0f}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.name);
                         });

// The cube as play begins, wearing a stored face (its lilac skin) and a stored flag (its red);
// the picture's front cell faces the camera.
struct WornCase {
    const char* name;
    const char* character;
    int r, g, b;
};
class CubeInPlayShotTest : public CharacterScreenshotTest, public ::testing::WithParamInterface<WornCase> {};

TEST_P(CubeInPlayShotTest, TheCubeWearsTheSelectedCharacter) {
    const WornCase& c = GetParam();
    BeforeLaunch([&c](KZDataManager& data) {
        data.SetCharacterUnlocked(c.character, true);
        data.SetLastSelectedCharacter(c.character);
        data.SetPlayCountAllTime(3);  // no first-run tutorial
    });
    Launch();
    SKIP_WITHOUT_GL();
    Run("wait 1.5");
    Tap("Infinity Btn");
    Run("wait 2.35");  // play has just begun: the cube still faces the camera at its start
    ASSERT_EQ(Run("get state")["state"], "Play");
    ASSERT_TRUE(Capture(c.name));
    EXPECT_GT(AroundTheCube([&c](rt::Color32 p) { return Near(p, c.r, c.g, c.b, 30); }), 0.1)
        << "the character's colour on the cube";
}

INSTANTIATE_TEST_SUITE_P(Worn, CubeInPlayShotTest,
                         ::testing::Values(WornCase{"play-face", "Face11", 0xB8, 0xA1, 0xFF},
                                           WornCase{"play-flag", "Flag33", 0xE0, 0x26, 0x2E}),
                         [](const ::testing::TestParamInfo<WornCase>& info) {
                             return std::string(info.param.name == std::string("play-face") ? "Face"
                                                                                            : "Flag");
                         });

}  // namespace
}  // namespace character_test
