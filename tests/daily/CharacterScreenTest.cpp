// The character screen as a player meets it: the catalogue built from the generated art, a new
// player's screen, buying with too few and with enough coins (and the order of what a purchase
// does), the tab a player browsed last, the Halloween face and back, a stored selection that
// matches nothing, and the grid's cell size on phones and tablets.
#include <gtest/gtest.h>

#include <set>

#include "CharacterGameFixture.h"
#include "daily/KZUICharacterBuyConfirmContentContainer.h"
#include "daily/KZUICharacterBuyConfirmYesBtn.h"
#include "data/KZTheme.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "world/KZTDCharacterTextures.h"

namespace character_test {
namespace {

using Kind = KZCharacterType;

class CharacterScreenTest : public CharacterGameFixture {};

// The catalogue's sizes are what the art tool drew (2 frames a pattern, 4 a face, 1 a flag), every
// character's frames load, and each name completes its kind with its first frame's name.
TEST_F(CharacterScreenTest, CatalogueMatchesTheGeneratedArtAndEveryTextureLoads) {
    Launch();
    rt::Resources& resources = game->GetResources();
    struct KindCase {
        Kind kind;
        int perCharacter, atLeast, published;
        const std::vector<std::string>& names;
    };
    const KindCase kinds[] = {
        {Kind::Pattern, 2, 30, Manager()->totalCharacterPatternCount, Catalogue()->arrPatternCharacterName},
        {Kind::Face, 4, 30, Manager()->totalCharacterFaceCount, Catalogue()->arrFaceCharacterName},
        {Kind::Flag, 1, 50, Manager()->totalCharacterFlagCount, Catalogue()->arrFlagCharacterName}};
    size_t all = 0;
    for (const KindCase& k : kinds) {
        const std::string folder = KZTDCharacterTextures::FolderOf(k.kind);
        const std::vector<std::string> sprites =
            resources.ListFolder(folder, rt::Resources::kTextureExtensions);
        SCOPED_TRACE(folder);
        EXPECT_EQ(sprites.size() % static_cast<size_t>(k.perCharacter), 0u) << "no character short of frames";
        EXPECT_EQ(k.published, static_cast<int>(sprites.size()) / k.perCharacter);
        EXPECT_GE(k.published, k.atLeast);
        ASSERT_EQ(static_cast<int>(k.names.size()), k.published);
        for (size_t i = 0; i < k.names.size(); ++i) {
            const KZCharacterData& data = Catalogue()->dicCharacterData.at(k.names[i]);
            const std::string first = sprites[i * static_cast<size_t>(k.perCharacter)];
            EXPECT_EQ(k.names[i], std::string(KZTDCharacterTextures::KindWord(k.kind)) +
                                      first.substr(first.rfind('/') + 1));
            EXPECT_EQ(data.characterType, k.kind);
            ASSERT_EQ(static_cast<int>(data.arrTexture.size()), k.perCharacter) << k.names[i];
            for (int f = 0; f < k.perCharacter; ++f) {
                ASSERT_NE(data.arrTexture[static_cast<size_t>(f)], nullptr) << k.names[i];
                EXPECT_EQ(data.arrTexture[static_cast<size_t>(f)]->name,
                          sprites[i * static_cast<size_t>(k.perCharacter) + static_cast<size_t>(f)]);
                EXPECT_GT(data.arrTexture[static_cast<size_t>(f)]->image.width, 0)
                    << k.names[i] << " frame " << f;
            }
            EXPECT_TRUE(data.sprite) << k.names[i] << " has an icon";
        }
        all += k.names.size();
    }
    EXPECT_EQ(Catalogue()->dicCharacterData.size(), all);
    EXPECT_EQ(Catalogue()->arrPatternCharacterName.front(), "Pattern00");
    for (const char* halloween : {"Face15", "Face21", "Face23"})
        EXPECT_TRUE(Catalogue()->dicCharacterData.count(halloween)) << halloween;
    EXPECT_EQ(Catalogue()->arrItemBtn.size(), 50u) << "as many buttons as the largest kind has characters";
}

// A new player sees the pattern tab, "Pattern00" worn and unlocked, and the counts 1 / P, 0 / F, 0 / L.
TEST_F(CharacterScreenTest, NewPlayerSeesThePatternTabWithPattern00Selected) {
    Launch();
    OpenCharacterScreen();
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Home Panel", "Character Panel"}));
    EXPECT_EQ(Panel()->openedCharacterTab, Panel()->patternTab);
    EXPECT_EQ(Panel()->selectedCharacterTab, Panel()->patternTab);
    KZUICharacterItemBtn* selected = Catalogue()->selectedItemBtn;
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetCharacterName(), "Pattern00");
    EXPECT_TRUE(selected->selectIcon->ActiveSelf());
    EXPECT_FALSE(selected->lockObj->ActiveSelf()) << "owned: no lock";
    const std::string p = std::to_string(Manager()->totalCharacterPatternCount);
    EXPECT_EQ(CountText(Panel()->patternTab), "1 / " + p);
    EXPECT_EQ(CountText(Panel()->faceTab), "0 / " + std::to_string(Manager()->totalCharacterFaceCount));
    EXPECT_EQ(CountText(Panel()->flagTab), "0 / " + std::to_string(Manager()->totalCharacterFlagCount));
    KZUICharacterItemBtn* locked = Button("Pattern01");
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->lockObj->ActiveSelf());
    EXPECT_EQ(locked->priceText->text, "200 x");
    EXPECT_FALSE(locked->selectIcon->ActiveSelf());

    // Back returns home.
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Home Panel"}));
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
}

// With 250 coins a face (300) sends the player to the shop and buys nothing; a pattern (200)
// opens the confirmation, and Yes pays, counts, dresses the cube and offers the share, in order.
TEST_F(CharacterScreenTest, TooFewCoinsMeanTheShopEnoughMeanConfirmationAndPurchase) {
    BeforeLaunch([](KZDataManager& data) { data.AddCoin(250); });
    Launch();
    OpenCharacterScreen();
    Tap("Tab Face");
    Run("wait 0.6");
    ASSERT_EQ(Panel()->openedCharacterTab, Panel()->faceTab);
    EXPECT_EQ(Button("Face00")->priceText->text, "300 x");
    TapCharacter("Face00");
    EXPECT_FALSE(KZUICharacterBuyConfirmPanel::Instance()->IsShown()) << "no confirmation without the coins";
    EXPECT_EQ(Data()->GetCurrCoin(), 250);
    EXPECT_FALSE(Data()->IsCharacterPurchased("Face00"));
    // The shop opens over the character screen saying why, and back brings it again.
    Run("wait 0.5");
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Home Panel", "Character Panel", "Shop Panel"}));
    EXPECT_EQ(Run("get text Coin Lack")["text"], "Not enough coins");
    EXPECT_EQ(Run("get text Subtitle")["ok"], false) << "in place of the usual line";
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Home Panel", "Character Panel"}));
    // Opened by the player, the shop has its usual line.
    Tap("Shop Btn");
    Run("wait 0.5");
    EXPECT_EQ(Run("get text Coin Lack")["ok"], false);
    EXPECT_EQ(Run("get text Subtitle")["text"], "Watch a short video for free coins");
    Run("key escape");
    Run("wait 0.5");

    Tap("Tab Pattern");
    Run("wait 0.6");
    TapCharacter("Pattern01");
    Run("wait 0.5");
    KZUICharacterBuyConfirmPanel* confirm = KZUICharacterBuyConfirmPanel::Instance();
    ASSERT_TRUE(confirm->IsShown());
    EXPECT_EQ(Panels(),
              (std::vector<std::string>{"Home Panel", "Character Panel", "Character Buy Confirm Panel"}));
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf()) << "the character screen waits hidden on the stack";
    EXPECT_EQ(confirm->selectedItemBtn->GetCharacterName(), "Pattern01");
    EXPECT_EQ(
        game->GetEngine()
            .Root()
            .Find("Main/UI Container/Character Buy Confirm Panel/Content Container/Content/Yes Btn/Price")
            ->GetComponent<rt::Text>()
            ->text,
        "200");

    Tap("Yes Btn");
    Run("wait 0.5");
    EXPECT_EQ(Data()->GetCurrCoin(), 50);
    EXPECT_TRUE(Data()->IsCharacterPurchased("Pattern01"));
    EXPECT_EQ(Data()->GetUnlockedCharacterCount(Kind::Pattern), 2);
    EXPECT_EQ(CountText(Panel()->patternTab), "2 / " + std::to_string(Manager()->totalCharacterPatternCount));
    EXPECT_TRUE(Catalogue()->dicCharacterData.at("Pattern01").isPurchased);
    EXPECT_EQ(Data()->GetLastSelectedCharacter(), "Pattern01");
    EXPECT_EQ(CubeFrame(0), "Textures/Character/Pattern/01") << "the cube wears it at once";
    EXPECT_EQ(CubeFrame(1), "Textures/Character/Pattern/01_1");
    EXPECT_EQ(Panels(),
              (std::vector<std::string>{"Home Panel", "Character Panel", "Character Unlock Share Panel"}))
        << "the confirmation left the stack; the share offer is on top";
    EXPECT_TRUE(KZUICharacterUnlockSharePanel::Instance()->IsShown());
    EXPECT_EQ(gameService.unlockAchievements, std::vector<std::string>{"Pattern 2"})
        << "the new count, to the kind's achievement";
    const std::vector<nlohmann::json> events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (nlohmann::json{{"event", "Buy"}, {"params", {{"Product", "Pattern01"}}}}));
    // A second tap on Yes (the card is gone) buys nothing more.
    KZUICharacterBuyConfirmPanel::Instance()->contentContainer->buyConfirmYesBtn->OnClick();
    EXPECT_EQ(Data()->GetCurrCoin(), 50);

    // Back from the share offer: the character screen with the new character selected.
    Run("key escape");
    Run("wait 0.5");
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Home Panel", "Character Panel"}));
    ASSERT_NE(Catalogue()->selectedItemBtn, nullptr);
    EXPECT_EQ(Catalogue()->selectedItemBtn->GetCharacterName(), "Pattern01");
    EXPECT_FALSE(Button("Pattern01")->lockObj->ActiveSelf());
    EXPECT_FALSE(Button("Pattern00")->selectIcon->ActiveSelf());
}

// Browsing the flag tab and leaving without choosing: the next opening shows the flag tab at once.
TEST_F(CharacterScreenTest, BrowsedTabIsTheOneThatOpensNextTime) {
    Launch();
    OpenCharacterScreen();
    Tap("Tab Flag");
    Run("wait 0.6");
    EXPECT_EQ(Panel()->openedCharacterTab, Panel()->flagTab);
    EXPECT_EQ(Panel()->selectedCharacterTab, Panel()->patternTab) << "nothing chosen there yet";
    EXPECT_EQ(Catalogue()->arrItemBtn[0]->GetCharacterName(), "Flag00");
    EXPECT_FALSE(Catalogue()->arrItemBtn[49]->GetNode()->ActiveSelf() &&
                 Manager()->totalCharacterFlagCount < 50);
    // Scrolled down the flags, then a tab away and back: the grid starts from its first row.
    rt::ScrollRect* scroll = Catalogue()->GetNode()->GetComponent<rt::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0.0f);
    ASSERT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3f) << "the flags are more than a screen";
    Tap("Tab Face");
    Tap("Tab Flag");
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
    Run("key escape");
    Run("wait 1.5");  // home, its menu popped in again
    Tap("Character Btn");
    Run("wait 0.1");
    EXPECT_EQ(Panel()->openedCharacterTab, Panel()->flagTab);
    EXPECT_EQ(Panel()->selectedCharacterTab, Panel()->flagTab);
    EXPECT_EQ(Panel()->flagTab->rectTrans->anchorMin, Panel()->flagTab->vec2SelectedAchorMin)
        << "raised at once, without the animation";
    EXPECT_EQ(Catalogue()->arrItemBtn[0]->GetCharacterName(), "Flag00");
    EXPECT_EQ(Data()->GetLastSelectedCharacter(), "Pattern00");
    Run("wait 0.6");
    EXPECT_EQ(Panel()->patternTab->rectTrans->anchorMin, Panel()->patternTab->vec2UnselectedAchorMin);
}

// Buying the face whose name ends in 21 dresses the world for Halloween; wearing a pattern again
// brings the default theme back.
TEST_F(CharacterScreenTest, HalloweenFaceAndBack) {
    BeforeLaunch([](KZDataManager& data) { data.AddCoin(300); });
    Launch();
    EXPECT_EQ(Manager()->currTheme, KZTheme::Default);
    OpenCharacterScreen();
    Tap("Tab Face");
    Run("wait 0.6");
    TapCharacter("Face21");
    Run("wait 0.5");
    Tap("Yes Btn");
    Run("wait 0.5");
    EXPECT_EQ(Manager()->currTheme, KZTheme::Halloween);
    EXPECT_EQ(gameService.unlockAchievements, std::vector<std::string>{"Face 1"});
    EXPECT_EQ(Data()->GetCurrCoin(), 0);
    EXPECT_EQ(CountText(Panel()->faceTab), "1 / " + std::to_string(Manager()->totalCharacterFaceCount));
    EXPECT_EQ(CubeFrame(3), "Textures/Character/Face/21_3") << "four frames, in order";
    EXPECT_EQ(Cube()->meshFilter->shape, Cube()->faceCubeMesh) << "a face is one picture round the cube";
    Run("key escape");
    Run("wait 0.5");
    Tap("Tab Pattern");
    Run("wait 0.6");
    TapCharacter("Pattern00");
    EXPECT_EQ(Manager()->currTheme, KZTheme::Default);
    EXPECT_EQ(Panel()->selectedCharacterTab, Panel()->patternTab);
    EXPECT_EQ(CubeFrame(0), "Textures/Character/Pattern/00");
    EXPECT_EQ(Cube()->meshFilter->shape, Cube()->allDirCubeMesh);
}

// A stored selection of a launch: its kind opens its tab and the cube wears it at the first home;
// a name in no entry selects no button (its prefix still picks the tab) and the cube keeps the
// picture it starts with; a name of no kind opens the pattern tab.
struct StoredCase {
    const char* name;
    const char* stored;
    Kind openedTab;
    const char* selectedButton;  // null: none
    const char* cubeFrame;       // what the cube wears at the first home
};

class StoredSelectionTest : public CharacterGameFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSelectionTest, PicksTheTabAndDressesTheCube) {
    const StoredCase& c = GetParam();
    BeforeLaunch([&c](KZDataManager& data) {
        data.SetCharacterUnlocked(c.stored, true);
        data.SetLastSelectedCharacter(c.stored);
    });
    Launch();
    EXPECT_EQ(CubeFrame(0), c.cubeFrame);
    OpenCharacterScreen();
    EXPECT_EQ(Panel()->openedCharacterTab, Panel()->TabOf(c.openedTab));
    if (c.selectedButton == nullptr) {
        EXPECT_EQ(Catalogue()->selectedItemBtn, nullptr);
        for (KZUICharacterItemBtn* button : Catalogue()->arrItemBtn)
            EXPECT_FALSE(button->selectIcon->ActiveSelf()) << button->GetCharacterName();
    } else {
        ASSERT_NE(Catalogue()->selectedItemBtn, nullptr);
        EXPECT_EQ(Catalogue()->selectedItemBtn->GetCharacterName(), c.selectedButton);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSelectionTest,
    ::testing::Values(
        StoredCase{"StoredFace", "Face03", Kind::Face, "Face03", "Textures/Character/Face/03"},
        StoredCase{"StoredFlag", "Flag07", Kind::Flag, "Flag07", "Textures/Character/Flag/07"},
        // The cube keeps the picture it starts with.
        StoredCase{"FaceOfNoEntry", "FaceZZ", Kind::Face, nullptr, "Textures/Character/Pattern/00"},
        StoredCase{"NameOfNoKind", "Robot01", Kind::Pattern, nullptr, "Textures/Character/Pattern/00"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// The grid's cells: 180 on a 2:1 (or taller) view, 240 on 4:3 (or wider), blended between.
TEST(CharacterGridTest, CellSizeFollowsTheViewShape) {
    struct View {
        int width, height;
        float cell;
    };
    for (const View v : {View{1000, 2000, 180.0f}, View{900, 1980, 180.0f}, View{1536, 2048, 240.0f},
                         View{1500, 1000, 240.0f}, View{1080, 1920, 200.0f}, View{0, 1920, 180.0f}}) {
        const float cell = KZUICharacterScrollView::GridCellSizeFor(v.width, v.height);
        EXPECT_NEAR(cell, v.cell, 0.01f) << v.width << " x " << v.height;
        EXPECT_NEAR(cell * KZUICharacterScrollView::SpacingShare, v.cell / 10.0f, 0.01f);
    }
}

TEST_F(CharacterScreenTest, PriceOfEachKind) {
    EXPECT_EQ(KZUICharacterPanel::GetCharacterPrice(Kind::Face), 300);
    EXPECT_EQ(KZUICharacterPanel::GetCharacterPrice(Kind::Flag), 100);
    EXPECT_EQ(KZUICharacterPanel::GetCharacterPrice(Kind::Pattern), 200);
    EXPECT_EQ(KZUICharacterPanel::GetCharacterPrice(Kind::None), 200)
        << "any other kind: 200, with a warning";
    EXPECT_EQ(KZUICharacterPanel::GetCharacterPrice(Kind::End), 200);
}

}  // namespace
}  // namespace character_test
