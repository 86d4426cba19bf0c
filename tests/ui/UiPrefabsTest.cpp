// The screen framework's prefabs load cleanly and hold every child their classes look up.
#include <gtest/gtest.h>

#include "flow/GameTypes.h"

#include "UiPanelFixture.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "stage/KZStageManager.h"
#include "ui/KZUIDialogPanel.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/UiTypes.h"
#include "ui/home/HomeTypes.h"
#include "ui/navi/KZUINaviContainer.h"

namespace ui_test {
namespace {

// The tests load each prefab under the canvas of UiPanelFixture, whose UI root and blocker already
// exist by then, so a dialog that is shown has a stack to join.
class UiPrefabsTest : public UiPanelFixture {
protected:
    // Members are built in the order they are declared, so resources and registry exist before the
    // loader takes them. The types are registered after that and have to be in place before the
    // first Load.
    UiPrefabsTest() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        // Two different functions share this name, one in rt and one global. The leading :: on the
        // second call matters: an unqualified call would also find the rt one through the type of
        // its argument.
        rt::RegisterUiTypes(registry);
        ::RegisterUiTypes(registry);
        RegisterHomeTypes(registry);
    }
    // Problems are reported as non-fatal failures, so a null node can still be returned and the
    // caller has to assert on it. The capture ends with this call; errors logged later need a
    // capture of their own.
    rt::Node* Load(const char* path) {
        rt::LogCapture log;
        rt::Node* node = loader.Instantiate(path, canvasNode);
        EXPECT_NE(node, nullptr) << path;
        EXPECT_EQ(loader.LastErrorCount(), 0)
            << path << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Counted apart from the loader's own errors: a load with none of those still fails if
        // something was logged at error level.
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << path << ": a texture or reference is missing";
        return node;
    }

    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
};

TEST_F(UiPrefabsTest, NavigationBarHasEveryChildItsClassesLookUp) {
    rt::Node* bar = Load("Prefabs/UI/Navi Container");
    ASSERT_NE(bar, nullptr);
    // Comparing the list of missing paths with an empty one makes a failure print the names that
    // are absent.
    EXPECT_EQ(rt::SceneLoader::MissingChildren(
                  *bar, {"Settings Btn", "Settings Btn/Icon", "Back Btn", "Back Btn/Icon",
                         "Rank Container/Title", "Rank Container/Curr Rank", "Rank Container/Add Rank Text",
                         "Rank Container/Add Rank Arrow", "Coin Container/Curr Coin Count",
                         "Coin Container/Curr Coin Icon", "Coin Container/Add Container/Count",
                         "Coin Container/Add Container/Icon", "Coin Container/Shop Btn/Icon"}),
              std::vector<std::string>{});
    rt::LogCapture log;
    // Create runs the look-ups of the class itself, which can fail although the list above is
    // complete, for example after a path was renamed in the class alone.
    bar->GetComponent<KZUINaviContainer>()->Create();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

TEST_F(UiPrefabsTest, DialogShowsItsTextsAndItsCloseButtonTakesItOffTheStack) {
    rt::Node* node = Load("Prefabs/UI/Dialog Panel");
    ASSERT_NE(node, nullptr);
    auto* dialog = node->GetComponent<KZUIDialogPanel>();
    dialog->Create();
    EXPECT_EQ(node->Find("Bg")->GetComponent<rt::UiImage>()->color, glm::vec4(1, 1, 1, 0.85f));
    // Show fills in the texts and puts the dialog on the UI root's stack at once; the checks below
    // run before any frame has passed.
    dialog->Show("Oops", "No connection. Try again later.");
    EXPECT_EQ(dialog->titleText->text, "Oops");
    EXPECT_EQ(dialog->messageText->text, "No connection. Try again later.");
    EXPECT_EQ(Stack(), "[Dialog Panel]");
    Step(FadeFrames);
    const glm::vec2 close = node->Find("Close Btn")->GetComponent<rt::RectTransform>()->ViewCenter();
    // Press and release are fed in separate frames, so the UI sees the finger down in one update
    // and up in the next.
    ui.Feed().PressFinger(0, close);
    Step();
    ui.Feed().ReleaseFinger(0, close);
    Step();
    // The dialog has to be off the stack as soon as the tap is handled. Its node is only required
    // to be inactive after another 18 frames, when the fade-out is over.
    EXPECT_EQ(Stack(), "[]");
    Step(FadeFrames);
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(UiPrefabsTest, BlockerAndFocusEffectLoad) {
    rt::Node* blockerNode = Load("Prefabs/UI/Screen Block Btn");
    ASSERT_NE(blockerNode, nullptr);
    // Create is not called here, so the image reference has to be there from loading alone.
    EXPECT_NE(blockerNode->GetComponent<KZUIScreenBlockBtn>()->image, nullptr);
    rt::Node* focus = Load("Prefabs/UI/Focus Effect");
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(rt::SceneLoader::MissingChildren(*focus, {"Rotate", "Scale"}), std::vector<std::string>{});
    rt::LogCapture log;
    focus->GetComponent<KZUIFocusEffectBg>()->Show();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
}

// The whole screen canvas, on an engine of its own (its UI root and blocker are the singletons).
class UiContainerPrefabTest : public rt::test::UiFixture {
protected:
    UiContainerPrefabTest() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        RegisterGameTypes(registry);   // the container holds every screen, of every folder
        canvasNode->SetActive(false);  // the prefab brings its own canvas
    }
    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
};

TEST_F(UiContainerPrefabTest, CreatesItsScreensHiddenUnderTheBarAndTheBlocker) {
    // One capture spans loading, Create and the first frame, so the error count further down
    // covers all three.
    rt::LogCapture log;
    rt::Node* root = loader.Instantiate("Prefabs/UI/UI Container", nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(loader.LastErrorCount(), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    KZUIContainer* uiRoot = KZUIContainer::Instance();
    // The singleton has to be this prefab's root right after loading, before Create is called.
    ASSERT_EQ(uiRoot, root->GetComponent<KZUIContainer>());
    ASSERT_NE(uiRoot->homePanel, nullptr);
    ASSERT_NE(uiRoot->dialogPanel, nullptr);
    EXPECT_NE(uiRoot->naviContainer, nullptr);
    EXPECT_NE(uiRoot->shopPanel, nullptr);
    EXPECT_NE(uiRoot->suddenRewardAdPanel, nullptr);
    // Checked before the Stage Manager node joins the same parent below and changes the list of
    // children.
    EXPECT_EQ(root->Child(root->ChildCount() - 1)->Name(), "Screen Block Btn") << "the blocker is on top";

    // The stage grid builds one button per stage of the stage manager, made before the screens.
    rt::Node* stagesNode = root->AddChild(std::make_unique<rt::Node>("Stage Manager"));
    stagesNode->AddComponent<KZStageManager>()->Create();
    uiRoot->Create();
    Step();
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_FALSE(uiRoot->homePanel->GetNode()->ActiveSelf());
    EXPECT_FALSE(uiRoot->dialogPanel->GetNode()->ActiveSelf());
    EXPECT_FALSE(uiRoot->shopPanel->GetNode()->ActiveSelf());
    EXPECT_FALSE(uiRoot->suddenRewardAdPanel->GetNode()->ActiveSelf());
    EXPECT_FALSE(KZUIScreenBlockBtn::Instance()->IsShowing());
    EXPECT_EQ(uiRoot->GetShownScenePanelCount(), 0);

    uiRoot->StartHomeBeginState();
    // Twenty frames are slightly more than the 18 of a 0.3 s fade.
    Step(20);
    EXPECT_TRUE(uiRoot->homePanel->GetNode()->ActiveSelf());
    EXPECT_EQ(uiRoot->GetLastShownScenePanel(), uiRoot->homePanel);
    EXPECT_EQ(uiRoot->naviContainer->leftBtnShowTargetType, KZUINaviContainer::ButtonShowTargetType::Setting);
}

}  // namespace
}  // namespace ui_test
