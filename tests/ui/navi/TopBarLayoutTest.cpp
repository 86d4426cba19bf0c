// The top of the screen in every window shape and every language, with the largest numbers a
// player meets: the navigation bar's rank and coins and the play HUD's best score, stamina bar
// and score keep apart and stay inside the view, at home and in play.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../ViewLayoutCheck.h"
#include "data/KZDataManager.h"
#include "flow/KZConst.h"
#include "platform/driver/Driver.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/sdl/ViewLayout.h"
#include "platform/services/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "stage/KZTDCanvas.h"
#include "stage/KZTDCanvasScoreContainer.h"
#include "support/GameFixture.h"
#include "support/ScopedView.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/navi/KZUINaviRankContainer.h"

namespace {

using ui_test::CanvasBox;
using ui_test::Overlap;

struct TopBarWindow {
    const char* name;
    int width, height;
    // Taken as the game view itself, not as a window (whose view stops at 2.2:1): the shapes
    // up to 9:21 that the layout is made for.
    bool isView = false;
};

// One thing the player reads: the union of the boxes of its parts as drawn.
struct Item {
    std::string name;
    CanvasBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    bool Empty() const { return box.min.x > box.max.x; }
};

// Drawn at all: active, and no group above it faded out.
bool Shown(rt::Node* node) {
    if (!node->ActiveInHierarchy()) return false;
    for (rt::Node* n = node; n != nullptr; n = n->Parent())
        if (const auto* group = n->GetComponent<rt::CanvasGroup>(); group != nullptr && group->alpha < 0.01f)
            return false;
    return node->LocalScale().x > 0.01f;
}

class TopBarLayoutTest : public rt::test::GameFixture, public ::testing::WithParamInterface<TopBarWindow> {
protected:
    TopBarLayoutTest()
        : view(GetParam().width, GetParam().height, GetParam().isView),
          driver(std::make_unique<rt::Driver>(game->GetEngine())) {
        game->AddDriverCommands(*driver);
    }
    ~TopBarLayoutTest() override { driver.reset(); }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }

    // Adds the drawn box of `path` under `root` (a text's glyphs, an image's rectangle) to `item`.
    static void Add(Item& item, rt::Node* root, const char* path) {
        rt::Node* node = root->Find(path);
        ASSERT_NE(node, nullptr) << path;
        if (!Shown(node)) return;
        CanvasBox part;
        if (auto* text = node->GetComponent<rt::Text>()) {
            part = ui_test::InkBoxOf(*text);
        } else {
            part = ui_test::CanvasBoxOf(*node);
        }
        if (part.min.x > part.max.x) return;
        item.box.min = glm::min(item.box.min, part.min);
        item.box.max = glm::max(item.box.max, part.max);
    }

    static std::vector<Item> TopItems() {
        rt::Node* bar = KZUINaviContainer::Instance()->GetNode();
        rt::Node* hud = KZTDCanvas::Instance()->GetNode();
        std::vector<Item> items(12);
        items[0].name = "settings button";
        Add(items[0], bar, "Settings Btn/Icon");
        items[1].name = "back button";
        Add(items[1], bar, "Back Btn/Icon");
        items[2].name = "rank title";
        Add(items[2], bar, "Rank Container/Icon");
        Add(items[2], bar, "Rank Container/Title");
        items[3].name = "rank";
        Add(items[3], bar, "Rank Container/Curr Rank");
        items[4].name = "rank change";
        Add(items[4], bar, "Rank Container/Add Rank Arrow");
        Add(items[4], bar, "Rank Container/Add Rank Text");
        items[5].name = "coins";
        Add(items[5], bar, "Coin Container/Curr Coin Count");
        Add(items[5], bar, "Coin Container/Curr Coin Icon");
        items[6].name = "shop button";
        Add(items[6], bar, "Coin Container/Shop Btn/Icon");
        items[7].name = "coin gain";
        Add(items[7], bar, "Coin Container/Add Container/Count");
        Add(items[7], bar, "Coin Container/Add Container/Icon");
        items[8].name = "best score";
        Add(items[8], hud, "Score Container/Best Container/Icon");
        Add(items[8], hud, "Score Container/Best Container/Score");
        items[9].name = "stamina bar";
        Add(items[9], hud, "Stamina Container");
        Add(items[9], hud, "Stamina Container/Icon");
        items[10].name = "score";
        Add(items[10], hud, "Score Container/Curr Score");
        items[11].name = "stage rules";
        Add(items[11], hud, "Stage Container");
        std::erase_if(items, [](const Item& item) { return item.Empty(); });
        return items;
    }

    void ExpectApartAndInside(const std::string& where) {
        const float width = rt::Canvas::SizeFor(rt::Screen::Current()).x;
        const std::vector<Item> items = TopItems();
        for (const Item& item : items) {
            EXPECT_GE(item.box.min.x, 0.0f) << where << ": the " << item.name << " leaves the view";
            EXPECT_LE(item.box.max.x, width) << where << ": the " << item.name << " leaves the view";
        }
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(Overlap(items[i].box, items[j].box))
                    << where << ": the " << items[i].name << " (x " << items[i].box.min.x << ".."
                    << items[i].box.max.x << ", y " << items[i].box.min.y << ".." << items[i].box.max.y
                    << ") runs into the " << items[j].name << " (x " << items[j].box.min.x << ".."
                    << items[j].box.max.x << ", y " << items[j].box.min.y << ".." << items[j].box.max.y
                    << ")";
    }

    rt::test::ScopedView view;
    std::unique_ptr<rt::Driver> driver;
};

// At 540 x 1200 the bar moved down onto the best score's row, and the rank, the best score and
// the coins ran into each other.
TEST_P(TopBarLayoutTest, RankBestAndCoinsKeepApartWithLargeNumbersInEveryLanguage) {
    Run("wait 6");
    ASSERT_EQ(Run("get state")["state"], "Home");
    // The widest texts: no rank (999,999) after a rank that moved, so the change shows too; a
    // balance of 99,999 with the largest single gain showing; a best score of 99,999.
    KZDataManager* data = KZDataManager::Instance();
    data->SetBestScore(99999);
    data->AddCoin(99999 - data->GetCurrCoin());
    KZUINaviRankContainer* rank = KZUINaviContainer::Instance()->GetRankContainer();
    rank->SetRank(5000);
    rank->SetRank(0);
    KZUINaviCoinContainer::Instance()->SetCoinCount(data->GetCurrCoin(), 300);
    KZTDCanvasScoreContainer::Instance()->StartHomeBeginState();
    Run("wait 1.1");  // the count-up and the gain label's fade-in
    for (const auto& language : rt::Localization::Current().Languages()) {
        ASSERT_TRUE(rt::Localization::Current().SetCurrentLanguage(language.name));
        Run("frames 1");
        ExpectApartAndInside("home, " + language.code);
    }

    ASSERT_EQ(Run("tap Infinity Btn")["hit"], "Infinity Btn");
    Run("wait 3");  // play, held by the first run's tutorial card
    ASSERT_EQ(Run("get state")["state"], "Play");
    data->AddCurrentScore(9999);
    KZTDCanvasScoreContainer::Instance()->UpdateScores();
    Run("frames 1");
    ExpectApartAndInside("play");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TopBarLayoutTest,
    ::testing::Values(TopBarWindow{"Tablet768x1024", 768, 1024}, TopBarWindow{"Phone540x960", 540, 960},
                      TopBarWindow{"TallPhone540x1200", 540, 1200},
                      TopBarWindow{"Desktop1280x720", 1280, 720}, TopBarWindow{"Phone1080x1920", 1080, 1920},
                      TopBarWindow{"Phone9By21", 540, 1260}, TopBarWindow{"View9By21", 1080, 2520, true}),
    [](const ::testing::TestParamInfo<TopBarWindow>& info) { return std::string(info.param.name); });

}  // namespace
