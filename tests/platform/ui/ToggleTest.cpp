/*
 * Checks that toggles in a group keep at most one on, and what their listeners hear. The fixture
 * builds three toggles in one group, and each callback adds its index with + or - to a shared
 * list, so tests can compare the order of events as well as the final state. Changes come both
 * from taps and from code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace rt {
namespace {

class ToggleTest : public test::UiFixture {
protected:
    ToggleTest() {
        group = canvasNode->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Lang " + std::to_string(i);
            // Placed 200 apart and 150 high, so a tap on one can't land on its neighbour.
            Node* node = AddElement(canvasNode, name, {0, 200.0f * static_cast<float>(i)}, {400, 150});
            AddImage(node);
            auto* toggle = node->AddComponent<Toggle>();
            toggle->graphic = AddImage(AddElement(node, "Check", {0, 0}, {50, 50}));
            toggle->SetGroup(group);
            toggle->onValueChanged = [this, i](bool on) {
                heard.push_back(std::to_string(i) + (on ? "+" : "-"));
            };
            toggles.push_back(toggle);
        }
    }
    // Must repeat the positions used in the constructor, since taps are aimed with it.
    glm::vec2 At(int i) const { return {0, 200.0f * static_cast<float>(i)}; }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
};

TEST_F(ToggleTest, OneOnInAGroup) {
    toggles[0]->SetIsOn(true);
    // Drops the "0+" from the setup line, leaving only what the tap causes.
    heard.clear();
    Tap(At(2));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}))
        << "the old one goes off before the new one is heard on";
    EXPECT_TRUE(toggles[2]->graphic->Enabled());
    EXPECT_FALSE(toggles[0]->graphic->Enabled());
    Tap(At(2));  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group->FirstActiveToggle(), toggles[2]);
    group->allowSwitchOff = true;
    Tap(At(2));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, SettingFromCodeWithoutNotifying) {
    // The second argument switches off the callback, not the change itself.
    toggles[1]->SetIsOn(true, false);
    EXPECT_TRUE(heard.empty());
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(heard.empty()) << "no change, nothing heard";
    toggles[1]->interactable = false;
    // Being not interactable blocks taps on toggle 1, but the group may still turn it off when
    // toggle 0 goes on. The tap on 1 afterwards must not bring it back.
    Tap(At(0));
    Tap(At(1));
    EXPECT_TRUE(toggles[0]->IsOn()) << "a tap works on the others";
    EXPECT_FALSE(toggles[1]->IsOn());
}

TEST_F(ToggleTest, GroupNamedDirectlyIsJoinedAndOutlivingEitherIsSafe) {
    auto* loose = AddElement(canvasNode, "Loose", {0, -400}, {100, 100})->AddComponent<Toggle>();
    AddImage(loose->GetNode());
    loose->group = group;  // as a scene file sets it
    toggles[0]->SetIsOn(true);
    // The group was assigned without SetGroup, so by now the toggle must have joined it for toggle
    // 0 to go off.
    loose->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(group->Toggles().size(), 4u);
    loose->GetNode()->Destroy();
    EXPECT_EQ(group->Toggles().size(), 3u);
    // Detach hands over ownership of the node, and reset destroys it on the spot. The group must
    // drop it at once, or it would keep a dangling pointer.
    group->GetNode()->Find("Lang 0")->Detach().reset();  // a toggle destroyed on its own
    EXPECT_EQ(group->Toggles().size(), 2u);
}

}  // namespace
}  // namespace rt
