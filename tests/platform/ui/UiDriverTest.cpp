/*
 * Checks the text commands through which a script operates the UI: tapping an element, listing the
 * buttons and reading a text. Each test sends a command line to the driver and compares the JSON
 * it answers with what happened on the elements. A tap travels as a real finger through hit
 * testing and frames, so covered or disabled buttons behave as they would for a player. The
 * fixture must register the UI commands on the driver before any line is run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/driver/Driver.h"
#include "platform/ui/Text.h"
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
    // Parsing throws if the answer isn't valid JSON, so every command run this way is checked for
    // that too.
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
    // The command itself advances the engine, one frame for the press and one for the release, so
    // the caller doesn't step any frames.
    EXPECT_EQ(Frame(), before + 2);
    EXPECT_EQ(clickFrame, before + 2) << "pressed in the first frame, clicked on release in the second";
    // The finger must be gone afterwards, or a later tap would start with it still down.
    EXPECT_FALSE(ui.IsTracking(kDriverTapFingerId));
}

TEST_F(UiDriverTest, NamesPathsAndBlanks) {
    // A name with a blank works without quotes, and a path may start at the panel or at the
    // canvas.
    EXPECT_TRUE(Run("tap Play Btn")["ok"].get<bool>());
    EXPECT_TRUE(Run("tap \"Home Panel/Play Btn\"")["ok"].get<bool>());
    EXPECT_TRUE(Run("tap \"Canvas/Home Panel/Play Btn\"")["ok"].get<bool>());
    EXPECT_EQ(play->ClickCount(), 3);
}

TEST_F(UiDriverTest, CoveredOrDisabledElementDoesNotReact) {
    Node* blocker = AddFull(canvasNode, "Blocker");
    // Fully transparent but still a graphic, so it takes the touch. The answer stays ok and names
    // what was really hit, which lets a script see that its target was covered.
    AddImage(blocker, glm::vec4(0.0f));
    EXPECT_EQ(Run("tap \"Play Btn\""), nlohmann::json::parse(R"({"ok":true,"hit":"Blocker"})"));
    EXPECT_EQ(play->ClickCount(), 0);
    blocker->SetActive(false);
    // Here the button is hit but doesn't react, so hit alone doesn't prove a click.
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
    // The tap aims at the panel's middle, and the only button lies 220 to 380 below it, so nothing
    // is hit.
    EXPECT_EQ(Run("tap \"Home Panel\"")["hit"], nullptr) << "an element with no graphic takes no touch";
}

// What a script sees of the buttons: only those a tap would press now, topmost first, each
// with a path that tap takes.
TEST_F(UiDriverTest, ButtonsListsWhatATapWouldPressTopmostFirst) {
    auto names = [this] {
        std::vector<std::string> out;
        // Kept in a variable because the loop refers into it; looping over a part of the temporary
        // answer would leave a dangling reference.
        const nlohmann::json reply = Run("get buttons");
        for (const auto& b : reply["buttons"])
            out.push_back(b["name"]);
        return out;
    };
    Button* menu = AddButton(panel, "Menu Btn", {0, 300}, {200, 100});
    AddImage(AddFull(menu->GetNode(), "Icon"));  // its icon passes touches on: still one entry
    AddButton(panel, "Under Btn", {0, 600}, {200, 100});
    Button* over = AddButton(panel, "Over Btn", {0, 600}, {200, 100});  // hides the one under
    // Topmost first is the reverse of drawing order: Over was added last and Play first. Under has
    // the same rectangle as Over and so is left out.
    EXPECT_EQ(names(), (std::vector<std::string>{"Over Btn", "Menu Btn", "Play Btn"}));
    EXPECT_EQ(Run("get buttons")["buttons"][1],
              nlohmann::json::parse(R"({"name":"Menu Btn","path":"Canvas/Home Panel/Menu Btn"})"));
    EXPECT_TRUE(Run("tap " + Run("get buttons")["buttons"][1]["path"].get<std::string>())["ok"].get<bool>());
    EXPECT_EQ(menu->ClickCount(), 1);

    // It still takes the touch, so Under stays covered and neither is listed.
    over->interactable = false;  // takes the touch, does nothing: neither it nor the one under
    // At scale zero the button has no area a tap could land on.
    menu->GetNode()->SetLocalScale(glm::vec3(0.0f));  // waiting for its pop-in
    EXPECT_EQ(names(), (std::vector<std::string>{"Play Btn"}));
    Node* blocker = AddFull(canvasNode, "Blocker");
    AddImage(blocker, glm::vec4(0.0f));
    EXPECT_TRUE(names().empty()) << "a blocker covers them all";
}

TEST_F(UiDriverTest, TextAnswersWhatTheElementShows) {
    Node* label = AddFull(play->GetNode(), "Label");
    label->AddComponent<Text>()->text = "PLAY";
    EXPECT_EQ(Run("get text Label"), nlohmann::json::parse(R"({"ok":true,"text":"PLAY"})"));
    EXPECT_EQ(Run("get text \"Home Panel/Play Btn/Label\"")["text"], "PLAY");
    // The child Label does have a text, but only the named node itself is asked.
    EXPECT_EQ(Run("get text Play Btn"),
              nlohmann::json::parse(
                  R"j({"ok":false,"error":"\"Play Btn\" shows no text (its node has no Text)"})j"));
    label->SetActive(false);
    EXPECT_FALSE(Run("get text Label")["ok"].get<bool>()) << "hidden: none active";
    EXPECT_FALSE(Run("get text")["ok"].get<bool>());
}

}  // namespace
}  // namespace rt
