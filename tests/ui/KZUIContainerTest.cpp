/*
 * Drives panels through the container's stack of shown screens and checks what stays on it. Show
 * appends a panel unless it is already there, Hide(true) takes it off, and Hide(false) leaves it
 * on so that going back can show it again. Show and Back change the stack at once, while the fades
 * and the finish counters need FadeFrames steps, so checks on those wait. The container also sets
 * the drag threshold, and a blocker swallows touches while a panel fades in.
 */
#include <gtest/gtest.h>

#include "UiPanelFixture.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "ui/navi/KZUINaviBackBtn.h"

namespace ui_test {
namespace {

class KZUIContainerTest : public UiPanelFixture {};

TEST_F(KZUIContainerTest, OpeningAScreenAndGoingBackWalksTheStack) {
    CountingPanel* home = AddPanel("Home Panel");
    CountingPanel* shop = AddPanel("Shop Panel");
    home->Show();
    Step(FadeFrames);
    EXPECT_EQ(Stack(), "[Home Panel]");

    // The shop opens from home: home fades out but stays on the stack.
    container->HideLastShownScenePanel(false);
    shop->Show();
    Step(FadeFrames);
    EXPECT_EQ(Stack(), "[Home Panel, Shop Panel]");
    EXPECT_FALSE(Active(home));
    EXPECT_TRUE(Active(shop));

    Back();
    Step(FadeFrames);
    EXPECT_EQ(Stack(), "[Home Panel]") << "home is shown again, not appended a second time";
    EXPECT_TRUE(Active(home));
    EXPECT_FLOAT_EQ(Alpha(home), 1.0f);
    EXPECT_FALSE(Active(shop));
    // Home finished two fade-ins, its first and the one on the way back, so a return counts as a
    // full show.
    EXPECT_EQ(home->finishShows, 2);
    EXPECT_EQ(shop->finishHides, 1);
}

TEST_F(KZUIContainerTest, ShowingAPanelAlreadyOnTheStackKeepsItsPlace) {
    CountingPanel* a = AddPanel("A");
    CountingPanel* b = AddPanel("B");
    CountingPanel* c = AddPanel("C");
    a->Show();
    b->Show();
    c->Show();
    a->Show();
    EXPECT_EQ(Stack(), "[A, B, C]");
    // The last entry goes by stack order, not by the latest Show call: A was shown last, yet C is
    // returned.
    EXPECT_EQ(container->GetLastShownScenePanel(), c);
    container->RemoveShownScenePanel(b);
    container->RemoveShownScenePanel(b);  // not there any more: nothing changes
    EXPECT_EQ(Stack(), "[A, C]");
    EXPECT_TRUE(container->ContainsShownScenePanel(a));
    EXPECT_FALSE(container->ContainsShownScenePanel(b));
    EXPECT_EQ(container->GetShownScenePanelCount(), 2);
}

TEST_F(KZUIContainerTest, AScreenHiddenWithoutRemovalComesBackWithBackNavigation) {
    CountingPanel* result = AddPanel("Result Panel");
    CountingPanel* stage = AddPanel("Stage Panel");
    result->Show();
    Step(FadeFrames);
    // This hides the panel directly, and false keeps its entry, so IsShown can be false while the
    // panel is still on the stack for Back to find.
    result->Hide(false);
    stage->Show();
    Step(FadeFrames);
    EXPECT_FALSE(Active(result));
    EXPECT_FALSE(result->IsShown());

    Back();
    EXPECT_EQ(Stack(), "[Result Panel]");
    Step(FadeFrames);
    EXPECT_TRUE(Active(result));
    EXPECT_TRUE(result->IsShown());
    EXPECT_FLOAT_EQ(Alpha(result), 1.0f);
    EXPECT_FALSE(Active(stage));
}

TEST_F(KZUIContainerTest, EmptyStackOperationsDoNothing) {
    container->ShowLastShownScenePanel();
    container->HideLastShownScenePanel(true);
    EXPECT_EQ(container->GetLastShownScenePanel(), nullptr);
    EXPECT_EQ(container->GetShownScenePanelCount(), 0);
    EXPECT_FALSE(blocker->IsShowing());
}

TEST_F(KZUIContainerTest, BackButtonWithNothingToGoBackToLogsTheEmptyStack) {
    Make<KZGameManager>("Game Manager");
    rt::Node* backNode = AddElement(canvasNode, "Back Btn", {0, 0}, {100, 100});
    auto* back = backNode->AddComponent<KZUINaviBackBtn>();
    // The capture starts after the set-up, so it counts just what the click writes.
    rt::LogCapture log;
    back->OnClick();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, rt::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text,
              "********* KAZEMO - LogShownScenePanelStacks() Start ****** \nllShownScenePanel.Count : 0");
    EXPECT_EQ(log.Lines()[1].text, "********* KAZEMO - LogShownScenePanelStacks() End ******");
}

TEST_F(KZUIContainerTest, StackLogListsThePanelsFrontToBack) {
    AddPanel("Home Panel")->Show();
    AddPanel("Shop Panel")->Show();
    rt::LogCapture log;
    container->LogShownScenePanelStacks();
    // A start line, an end line and one line per panel: 2 + 2 = 4. Numbering starts at 0 with the
    // panel shown first.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].text,
              "********* KAZEMO - LogShownScenePanelStacks() Start ****** \nllShownScenePanel.Count : 2");
    EXPECT_EQ(log.Lines()[1].text, "0 : Home Panel");
    EXPECT_EQ(log.Lines()[2].text, "1 : Shop Panel");
    EXPECT_EQ(log.Lines()[3].text, "********* KAZEMO - LogShownScenePanelStacks() End ******");
}

// The fade-in's completion must never run once a Hide has taken over.
TEST_F(KZUIContainerTest, HidingDuringTheFadeInJumpsToFullAndEndsInactive) {
    CountingPanel* panel = AddPanel("Panel");
    panel->Show();
    Step(6);
    EXPECT_GT(Alpha(panel), 0.2f);
    EXPECT_LT(Alpha(panel), 0.5f);
    panel->Hide(true);
    EXPECT_FALSE(panel->IsShown());
    Step();
    EXPECT_GT(Alpha(panel), 0.9f) << "the fade-out starts from 1";
    Step(FadeFrames);
    // The jump to alpha 1 does not count as a finished fade-in, so the panel goes from Show to
    // hidden with a single finish call.
    EXPECT_EQ(panel->finishShows, 0);
    EXPECT_EQ(panel->finishHides, 1);
    EXPECT_FALSE(Active(panel));
    EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
    EXPECT_EQ(Stack(), "[]");
}

TEST_F(KZUIContainerTest, FadesGoOnWhileTheGameIsPaused) {
    CountingPanel* panel = AddPanel("Pause Panel");
    // With a time scale of 0 scaled time stands still, so the fades must run on unscaled time or a
    // pause panel could neither appear nor leave.
    engine.GetTime().timeScale = 0.0f;
    panel->Show();
    Step(FadeFrames);
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
    EXPECT_EQ(panel->finishShows, 1);
    panel->Hide(true);
    Step(FadeFrames);
    EXPECT_FALSE(Active(panel));
}

// No touch may reach a screen while one fades in; the blocker drops when the fade ends.
TEST_F(KZUIContainerTest, BlockerCatchesTouchesDuringTheFadeIn) {
    CountingPanel* panel = AddPanel("Panel");
    rt::Button* button = AddButton(panel->GetNode(), "Btn", {0, 0}, {200, 200});
    panel->Show();
    // The blocker is up as soon as Show returns, so there is no gap before the first frame.
    EXPECT_TRUE(blocker->IsShowing());
    EXPECT_EQ(blocker->image->color, glm::vec4(0.0f)) << "invisible";
    Tap({0, 0});
    EXPECT_EQ(button->ClickCount(), 0);
    Step(FadeFrames - 2);
    EXPECT_FALSE(blocker->IsShowing());
    // The same tap on the same button: the blocker is what has changed, so it was what held back
    // the first one.
    Tap({0, 0});
    EXPECT_EQ(button->ClickCount(), 1);

    panel->Hide(true);
    EXPECT_FALSE(blocker->IsShowing()) << "hiding does not raise the blocker";
}

TEST_F(KZUIContainerTest, BlockerForms) {
    blocker->ShowWaiting();
    EXPECT_EQ(blocker->image->color, glm::vec4(0, 0, 0, 0.5f));

    // A timed blocker drops on game time; a later Show keeps it up.
    blocker->Show(glm::vec4(0.0f), 0.5f);
    // 0.5 s is 30 frames; the 31st makes sure the time has passed.
    Step(31);
    EXPECT_FALSE(blocker->IsShowing());
    blocker->Show(glm::vec4(0.0f), 0.5f);
    Step(10);
    blocker->ShowTransparent();
    // 10 + 30 = 40 frames, past the 30 at which the timed blocker would have dropped if its timer
    // were still running.
    Step(30);
    EXPECT_TRUE(blocker->IsShowing()) << "the newer Show cancels the timed hide";

    int completes = 0;
    blocker->ShowSceneChangeWithAni(glm::vec4(0, 0, 0, 0), glm::vec4(0, 0, 0, 1), 0.5f, 0.5f,
                                    [&completes] { ++completes; });
    // Of the 60 frames, 30 are delay and 30 are change: frame 29 is still in the delay, frame 29 +
    // 16 = 45 is halfway at alpha 0.5, and frame 60 ends at 1 and has run the callback once.
    Step(29);
    EXPECT_FLOAT_EQ(blocker->image->color.a, 0.0f) << "nothing moves during the delay";
    Step(16);
    EXPECT_NEAR(blocker->image->color.a, 0.5f, 0.02f);
    Step(15);
    EXPECT_FLOAT_EQ(blocker->image->color.a, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(blocker->IsShowing()) << "stays up after the change";
    blocker->Hide();
    EXPECT_FALSE(blocker->IsShowing());
}

TEST_F(KZUIContainerTest, CreateSetsTheDragThresholdFromTheDensityAndHidesEveryPanel) {
    struct Case {
        float dpi;
        int expected;
    };
    // The expected values fit dpi x 10 / 127 with the fraction cut off: 160 gives 12.6 and so 12,
    // 480 gives 37.8 and so 37. The 320 case must stay last, because the check for an unknown
    // density expects its 25 to be kept.
    const Case cases[] = {{127.0f, 10}, {160.0f, 12}, {480.0f, 37}, {320.0f, 25}};
    rt::Screen& screen = rt::Screen::Current();
    // The screen object outlives this test, so its density is put back further down.
    const float saved = screen.dotsPerInch;
    for (const Case& c : cases) {
        screen.dotsPerInch = c.dpi;
        container->Create();
        EXPECT_EQ(ui.DragThreshold(), c.expected) << c.dpi << " dpi";
    }
    // An unknown density keeps the last threshold instead of 0, which would make every tap a drag.
    screen.dotsPerInch = 0.0f;
    rt::LogCapture log;
    container->Create();
    EXPECT_EQ(ui.DragThreshold(), 25);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "no density"));
    screen.dotsPerInch = saved;

    CountingPanel* home = AddPanel("Home Panel");
    home->Show();
    home->GetNode()->SetActive(true);
    container->homePanel = home;
    // Create takes the panel down at once: no step follows, so the checks don't wait for a fade.
    container->Create();
    EXPECT_FALSE(Active(home));
    EXPECT_EQ(Stack(), "[]");
    EXPECT_FALSE(blocker->IsShowing());
}

TEST_F(KZUIContainerTest, HomeHooksShowAndHideTheHomePanel) {
    CountingPanel* home = AddPanel("Home Panel");
    container->homePanel = home;
    container->StartHomeBeginState();
    Step(FadeFrames);
    EXPECT_EQ(Stack(), "[Home Panel]");
    // Ending the home state takes the panel off the stack as well as out of view, so it leaves no
    // entry to go back to.
    container->StartHomeEndState();
    Step(FadeFrames);
    EXPECT_EQ(Stack(), "[]");
    EXPECT_FALSE(Active(home));
    // The hooks of screens that are not in the game yet do nothing.
    container->StartPlayBeginState();
    container->StartPlayEndState();
    container->StartResultBeginState();
    container->StartResultEndState();
    EXPECT_EQ(Stack(), "[]");
}

TEST_F(KZUIContainerTest, PanelBackgroundIsFaintWhite) {
    EXPECT_EQ(container->GetPanelBgColor(), glm::vec4(1, 1, 1, 0.85f));
    EXPECT_EQ(container->GetSettingsBgColor(), glm::vec4(1, 1, 1, 0.85f));
    EXPECT_EQ(container->uiPanelBgColor, glm::vec4(1, 1, 1, 0.85f));
}

}  // namespace
}  // namespace ui_test
