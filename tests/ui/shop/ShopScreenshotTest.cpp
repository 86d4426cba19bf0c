// The shop and the sudden offer drawn for real (hidden GL context): the video button purple once
// a video is ready and greyed under its cover before, the offer's card with its amount and
// its watch button. Set RT_UI_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include "ShopGameFixture.h"
#include "platform/render/ShotCommand.h"
#include "support/ScreenShotCheck.h"

namespace shop_test {
namespace {

class ShopScreenshotTest : public ShopGameFixture {
protected:
    void SetUp() override {
        if (!game->GetEngine().GetBackend().AcquireRenderer())
            GTEST_SKIP() << "no GL context: " << game->GetEngine().GetBackend().RendererProblem();
        rt::AddShotCommand(*driver, game->GetEngine());
    }
    rt::Image Shot(const std::string& name) { return rt::test::TakeShot(*driver, dir, name); }
    rt::Color32 At(const rt::Image& image, const std::string& path, glm::vec2 fraction) {
        return rt::test::ColourAt(game->GetUi(), image, path, fraction);
    }
    static ::testing::AssertionResult Near(rt::Color32 c, int r, int g, int b) {
        return rt::test::NearColour(c, r, g, b);
    }
    // The coins' gold, wherever its gradient is sampled.
    static ::testing::AssertionResult Gold(rt::Color32 c) {
        if (c.r > 235 && c.g > 170 && c.g < 235 && c.b < 130) return ::testing::AssertionSuccess() << "gold";
        return ::testing::AssertionFailure()
               << "the colour is " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
    }
};

TEST_F(ShopScreenshotTest, TheShopAndTheSuddenOffer) {
    const std::string videoBtn = "Shop Panel/Card/Coin Video Btn";
    ASSERT_EQ(Run("tap Shop Btn")["hit"], "Shop Btn");
    Run("wait 1");
    const rt::Image covered = Shot("shop-covered.png");
    EXPECT_FALSE(Near(At(covered, videoBtn, {0.95f, 0.5f}), 180, 48, 241)) << "greyed under its cover";

    MakeVideoReady();
    Run("wait 1.1");
    const rt::Image shop = Shot("shop.png");
    EXPECT_TRUE(Near(At(shop, videoBtn, {0.95f, 0.5f}), 180, 48, 241)) << "a purple button, ready";
    EXPECT_TRUE(Gold(At(shop, "Shop Panel/Card/Coin Pile", {0.5f, 0.4f}))) << "the gold heap";

    Run("key escape");
    Run("wait 1");
    OpenSuddenOffer();
    Run("wait 1");
    const rt::Image offer = Shot("sudden-offer.png");
    const std::string content = "Sudden Reward Ad Panel/Content Container/Content/";
    EXPECT_TRUE(Near(At(offer, content + "Face", {0.1f, 0.5f}), 255, 255, 255)) << "the white card";
    EXPECT_TRUE(Near(At(offer, content + "Video Watch Btn", {0.95f, 0.5f}), 252, 19, 104))
        << "the watch button";
    EXPECT_TRUE(Gold(At(offer, content + "Coin", {0.5f, 0.3f}))) << "the coin";
}

}  // namespace
}  // namespace shop_test
