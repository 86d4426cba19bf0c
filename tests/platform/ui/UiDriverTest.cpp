#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/driver/Driver.h"
#include "platform/ui/UiDriverCommands.h"

namespace rt {
namespace {

class UiDriverTest : public test::UiFixture {
protected:
    UiDriverTest() : driver(engine) {
        AddUiDriverCommands(driver, ui);
        panel = AddFull(canvasNode, "Home Panel");
        play = AddButton(panel, "Play Btn", {0, -300}, {400, 160});
    }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver.Execute(line)); }

    Driver driver;
    Node* panel = nullptr;
    Button* play = nullptr;
};

TEST_F(UiDriverTest, TapPressesAndReleasesInTwoFrames) {
    int clickFrame = -1;
    play->onClick = [this, &clickFrame] { clickFrame = static_cast<int>(Frame()); };
    const int64_t before = Frame();
    const auto reply = Run("tap \"Play Btn\"");
    EXPECT_EQ(reply, nlohmann::json::parse(R"({"ok":true,"hit":"Play Btn"})"));
    EXPECT_EQ(play->ClickCount(), 1);
    EXPECT_EQ(Frame(), before + 2);
    EXPECT_EQ(clickFrame, before + 2) << "pressed in the first frame, clicked on release in the second";
    EXPECT_FALSE(ui.IsTracking(kDriverTapFingerId));
}

TEST_F(UiDriverTest, NamesPathsAndBlanks) {
    EXPECT_TRUE(Run("tap Play Btn")["ok"].get<bool>());
    EXPECT_TRUE(Run("tap \"Home Panel/Play Btn\"")["ok"].get<bool>());
    EXPECT_TRUE(Run("tap \"Canvas/Home Panel/Play Btn\"")["ok"].get<bool>());
    EXPECT_EQ(play->ClickCount(), 3);
}

TEST_F(UiDriverTest, CoveredOrDisabledElementDoesNotReact) {
    Node* blocker = AddFull(canvasNode, "Blocker");
    AddImage(blocker, glm::vec4(0.0f));
    EXPECT_EQ(Run("tap \"Play Btn\""), nlohmann::json::parse(R"({"ok":true,"hit":"Blocker"})"));
    EXPECT_EQ(play->ClickCount(), 0);
    blocker->SetActive(false);
    panel->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_EQ(Run("tap \"Play Btn\"")["hit"], "Play Btn");
    EXPECT_EQ(play->ClickCount(), 0);
}

TEST_F(UiDriverTest, UnknownOrHiddenElementIsAnError) {
    EXPECT_EQ(Run("tap \"Shop Btn\""),
              nlohmann::json::parse(R"({"ok":false,"error":"no active UI element named \"Shop Btn\""})"));
    panel->SetActive(false);
    EXPECT_FALSE(Run("tap \"Play Btn\"")["ok"].get<bool>());
    EXPECT_FALSE(Run("tap")["ok"].get<bool>());
    play->GetNode()->SetName("Nothing there");
    panel->SetActive(true);
    Run("tap \"Nothing there\"");
    EXPECT_EQ(Run("tap \"Home Panel\"")["hit"], nullptr) << "an element with no graphic takes no touch";
}

}  // namespace
}  // namespace rt
