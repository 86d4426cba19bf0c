// The cross promotion's artwork and addresses: what start-up preloads, what the getters load
// later, the error a missing picture gives, the even draw of the three games and the store
// addresses from the settings.
#include "ads/KZCrossPromoManager.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "support/EngineFixture.h"

namespace {

const std::string kMissingError =
    "\n\n ********* KAZEMO Error ********** \n PromoGameB doesn't have texture. \n\n";

class KZCrossPromoManagerTest : public rt::test::EngineFixture {
protected:
    KZCrossPromoManagerTest() : manager(Make<KZCrossPromoManager>("Cross Promo Manager")) {
        // Pictures from a list of names: every load is counted, a name in `missing` is not there.
        manager->textureLoader = [this](const std::string& path) -> rt::TexturePtr {
            loads.push_back(path);
            if (missing.count(path) != 0) return nullptr;
            auto texture = std::make_shared<rt::Texture>();
            texture->name = path;
            return texture;
        };
    }
    int ErrorsSaying(const rt::LogCapture& log, const std::string& text) {
        int count = 0;
        for (const auto& line : log.Lines())
            count += line.level == rt::LogLevel::Error && line.text == text ? 1 : 0;
        return count;
    }

    KZCrossPromoManager* manager;
    std::vector<std::string> loads;
    std::set<std::string> missing;
};

// Preloading at start-up means a result screen never waits for the disk.
TEST_F(KZCrossPromoManagerTest, CreateLoadsTheNinePicturesAndTheGettersNeverLoadAgain) {
    rt::LogCapture log;
    manager->Create();
    ASSERT_EQ(loads.size(), 9u);
    EXPECT_EQ(loads[0], "Textures/CrossPromo/PromoGameA_Landscape_L");
    EXPECT_EQ(loads[1], "Textures/CrossPromo/PromoGameA_Landscape_R");
    EXPECT_EQ(loads[2], "Textures/CrossPromo/PromoGameA_AppIcon");
    EXPECT_EQ(loads[8], "Textures/CrossPromo/PromoGameC_AppIcon");
    for (int i = 0; i < KZCrossPromoManager::PromoCount; ++i) {
        const auto type = static_cast<KZCrossPromoType>(i);
        EXPECT_EQ(manager->GetLandscapeTextureLeft(type)->name,
                  KZCrossPromoManager::TexturePath(type, "_Landscape_L"));
        EXPECT_EQ(manager->GetLandscapeTextureRight(type)->name,
                  KZCrossPromoManager::TexturePath(type, "_Landscape_R"));
        EXPECT_EQ(manager->GetAppIconTexture(type)->name, KZCrossPromoManager::TexturePath(type, "_AppIcon"));
    }
    EXPECT_EQ(loads.size(), 9u);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

// A missing left half stops that game's preload only; a getter still finds the other pictures.
TEST_F(KZCrossPromoManagerTest, AMissingLeftHalfSaysSoOnceAndLeavesTheRestForLater) {
    missing = {"Textures/CrossPromo/PromoGameB_Landscape_L"};
    rt::LogCapture log;
    manager->Create();
    EXPECT_EQ(ErrorsSaying(log, kMissingError), 1);
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
    ASSERT_EQ(loads.size(), 7u);  // A's three, B's left half, C's three
    EXPECT_EQ(loads[3], "Textures/CrossPromo/PromoGameB_Landscape_L");
    EXPECT_EQ(loads[4], "Textures/CrossPromo/PromoGameC_Landscape_L");

    rt::TexturePtr right = manager->GetLandscapeTextureRight(KZCrossPromoType::PromoGameB);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(loads.back(), "Textures/CrossPromo/PromoGameB_Landscape_R");
    EXPECT_EQ(manager->GetLandscapeTextureRight(KZCrossPromoType::PromoGameB), right) << "kept once loaded";
    EXPECT_EQ(loads.size(), 8u);

    // Still missing: null and the error again, each time it is asked for.
    EXPECT_EQ(manager->GetLandscapeTextureLeft(KZCrossPromoType::PromoGameB), nullptr);
    EXPECT_EQ(ErrorsSaying(log, kMissingError), 2);
    // A value outside the three is never looked up.
    const size_t before = loads.size();
    EXPECT_EQ(manager->GetAppIconTexture(KZCrossPromoType::None), nullptr);
    EXPECT_EQ(loads.size(), before);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, " None doesn't have texture."));
}

// Each game is promoted as often as the others. 30000 draws with a fixed seed: a fair draw stays
// within 4 % of 10000 (over 9 standard deviations), an uneven one (a wrong bound) fails for sure.
TEST_F(KZCrossPromoManagerTest, TheThreeGamesAreDrawnEvenly) {
    rt::Random::Seed(14);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        const int type = static_cast<int>(KZCrossPromoManager::GetNextCrossPromoType());
        ASSERT_GE(type, 0);
        ASSERT_LT(type, 3);
        ++counts[type];
    }
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 400);
}

TEST_F(KZCrossPromoManagerTest, DownloadUrlsComeFromTheSettingsAndAnythingElseGoesToTheStudiosSite) {
    ASSERT_TRUE(rt::Settings::Current().LoadText(R"({"links": {"makerSiteUrl": "https://studio.example"},
        "crossPromo": {"downloadUrls": {"PromoGameA": "https://a.example", "PromoGameB": "https://b.example",
                                        "PromoGameC": "https://c.example"}}})",
                                                 "test settings"));
    rt::LogCapture log;
    EXPECT_EQ(KZCrossPromoManager::GetDownloadUrl(KZCrossPromoType::PromoGameA), "https://a.example");
    EXPECT_EQ(KZCrossPromoManager::GetDownloadUrl(KZCrossPromoType::PromoGameC), "https://c.example");
    EXPECT_EQ(log.Lines().size(), 0u);

    EXPECT_EQ(KZCrossPromoManager::GetDownloadUrl(KZCrossPromoType::End), "https://studio.example");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "\n\n ******** GetDownloadUrl() End is not definded."));
    EXPECT_EQ(KZCrossPromoManager::GetDownloadUrl(static_cast<KZCrossPromoType>(7)),
              "https://studio.example");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "GetDownloadUrl() 7 is not definded."));

    // A promoted game whose address is missing from the settings: the settings name the key,
    // and the player still gets somewhere.
    ASSERT_TRUE(rt::Settings::Current().LoadText(R"({"links": {"makerSiteUrl": "https://studio.example"}})",
                                                 "short settings"));
    EXPECT_EQ(KZCrossPromoManager::GetDownloadUrl(KZCrossPromoType::PromoGameB), "https://studio.example");
    EXPECT_TRUE(log.Contains("crossPromo.downloadUrls.PromoGameB"));
    rt::Settings::Current().Clear();
}

}  // namespace
