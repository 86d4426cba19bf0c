// The play screen's halves, the pause overlay and the tutorial card.
#include <gtest/gtest.h>

#include "CubeFixture.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "world/play/KZUIPlayPanel.h"
#include "world/play/KZUIPlayPauseContainer.h"
#include "world/play/KZUITutoContainer.h"

namespace cube_test {
namespace {

class KZUIPlayInputTest : public CubeFixture {
protected:
    float FlashAlpha(const KZUIPlayTouchInput* half) const { return half->img->color.a; }
};

struct FlashCase {
    const char* name;
    int playCountAllTime;
    int score;
    bool flashes;
};

class TouchFlashTest : public KZUIPlayInputTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(TouchFlashTest, OnlyBeginnersSeeTheTouchFlash) {
    const FlashCase& c = GetParam();
    data->SetPlayCountAllTime(c.playCountAllTime);
    data->AddCurrentScore(c.score);
    Press(RightCentre, RightFinger);
    EXPECT_TRUE(right->isPointerDown);
    if (!c.flashes) {
        EXPECT_EQ(FlashAlpha(right), 0.0f);
        return;
    }
    EXPECT_NEAR(FlashAlpha(right), 0.2f, 0.02f);
    Step(9);
    EXPECT_NEAR(FlashAlpha(right), 0.1f, 0.02f) << "halfway through the 0.3 s fade";
    Step(9);
    EXPECT_EQ(FlashAlpha(right), 0.0f);
    EXPECT_EQ(FlashAlpha(left), 0.0f) << "only the pressed half flashes";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchFlashTest,
    ::testing::Values(FlashCase{"FirstRun", 1, 0, true}, FlashCase{"ThirdRun", 3, 99, true},
                      FlashCase{"FourthRun", 4, 0, false}, FlashCase{"ScoreReached100", 2, 100, false}),
    [](const ::testing::TestParamInfo<FlashCase>& info) { return std::string(info.param.name); });

TEST_F(KZUIPlayInputTest, ASecondPressRestartsTheFlash) {
    data->SetPlayCountAllTime(1);
    Press(LeftCentre, LeftFinger);
    Step(12);
    const int firstTween = left->tweenUniqueId;
    Release(LeftCentre, LeftFinger);
    Press(LeftCentre, LeftFinger);
    EXPECT_NE(left->tweenUniqueId, firstTween);
    EXPECT_FALSE(rt::Tween::IsRunning(firstTween)) << "the first flash was cancelled";
    EXPECT_NEAR(FlashAlpha(left), 0.2f, 0.02f);
    Step(16);
    EXPECT_GT(FlashAlpha(left), 0.0f) << "the new flash lasts its own 0.3 s";
    Step(2);
    EXPECT_EQ(FlashAlpha(left), 0.0f);
}

TEST_F(KZUIPlayInputTest, DraggingOutOfAHalfReleasesItWithoutPressingTheOther) {
    Press(RightCentre, RightFinger);
    ASSERT_TRUE(right->isPointerDown);
    MoveTo(glm::vec2(200.0f, 0.0f), RightFinger);
    EXPECT_TRUE(right->isPointerDown) << "still inside the right half";
    MoveTo(LeftCentre, RightFinger);
    EXPECT_FALSE(right->isPointerDown);
    EXPECT_FALSE(left->isPointerDown) << "no press is reported there until a new touch";
    Release(LeftCentre, RightFinger);
    EXPECT_FALSE(left->isPointerDown);
}

// Guards against a half left held into the next run: the screen is hidden between runs, so the
// half never sees the key go up.
TEST_F(KZUIPlayInputTest, AnArrowKeyLetGoWhileTheHalfWasHiddenDoesNotStayHeld) {
    ui.Feed().PressKey(rt::Key::Right);
    Step();
    ASSERT_TRUE(right->isPointerDown);
    right->GetNode()->SetActive(false);
    ui.Feed().ReleaseKey(rt::Key::Right);
    Step(3);
    right->GetNode()->SetActive(true);
    Step();
    EXPECT_FALSE(right->isPointerDown);

    // A finger's hold is the UI's to end, whatever the key does.
    Press(RightCentre, RightFinger);
    Step(3);
    EXPECT_TRUE(right->isPointerDown);
}

// A key that goes down while its half is away (another screen or an overlay in front) is a
// press once the half is back, as a finger held there is.
TEST_F(KZUIPlayInputTest, AnArrowKeyPressedWhileTheHalfWasHiddenCountsWhenItIsBack) {
    left->GetNode()->SetActive(false);
    ui.Feed().PressKey(rt::Key::Left);
    Step(3);
    EXPECT_FALSE(left->isPointerDown);
    left->GetNode()->SetActive(true);
    Step();
    EXPECT_TRUE(left->isPointerDown);
    Press(RightCentre, RightFinger);
    Step(3);
    EXPECT_FALSE(left->isPointerDown) << "the latest press wins, and the held key is not pressed again";
    EXPECT_TRUE(right->isPointerDown);
}

// The play screen as the game builds it: the panel with the halves, the pause overlay and the
// tutorial card, on the screens' stack.
class PlayPanelTest : public KZUIPlayInputTest {
protected:
    PlayPanelTest() {
        rt::Node* panelNode = AddFull(canvasNode, "Play Panel");
        panelNode->AddComponent<rt::CanvasGroup>();
        // The halves of the fixture move into the panel.
        left->GetNode()->SetParent(panelNode);
        right->GetNode()->SetParent(panelNode);
        rt::Node* pauseNode = AddFull(panelNode, "Pause Container");
        AddImage(pauseNode, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
        pause = pauseNode->AddComponent<KZUIPlayPauseContainer>();
        auto* pauseBtn = pauseNode->AddComponent<rt::Button>();
        pauseBtn->onClick = [this] { pause->OnClick(); };
        panel = panelNode->AddComponent<KZUIPlayPanel>();

        rt::Node* tutoNode = AddFull(panelNode, "Tuto Container");
        tutoNode->AddComponent<rt::CanvasGroup>();
        AddImage(tutoNode, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
        closeBtn = AddButton(tutoNode, "Close Btn", glm::vec2(0.0f, -600.0f), glm::vec2(400.0f, 160.0f));
        closeBtn->onClick = [this] { tuto->OnClickClose(); };
        tuto = tutoNode->AddComponent<KZUITutoContainer>();
        tuto->closeBtnTrans = closeBtn->GetNode();

        panel->Create();
        tuto->Create();
    }
    float TimeScale() { return engine.GetTime().timeScale; }

    KZUIPlayPanel* panel = nullptr;
    KZUIPlayPauseContainer* pause = nullptr;
    KZUITutoContainer* tuto = nullptr;
    rt::Button* closeBtn = nullptr;
};

TEST_F(PlayPanelTest, PlayBeginShowsThePanelAndPlayEndTakesItAway) {
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_FALSE(pause->IsShown()) << "Create hides the pause overlay";
    panel->StartPlayBeginState();
    Step(18);
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    Press(RightCentre, RightFinger);
    EXPECT_TRUE(right->isPointerDown);

    KZUIPlayTouchInput::PlayTouchCount = 2;
    panel->StartPlayEndState();
    EXPECT_EQ(KZUIPlayTouchInput::PlayTouchCount, 0);
    Step(18);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
}

TEST_F(PlayPanelTest, ATapOnThePauseOverlayResumes) {
    panel->StartPlayBeginState();
    Step(18);
    pause->Show();
    engine.GetTime().timeScale = 0.0f;
    Tap(RightCentre);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(right->isPointerDown) << "the overlay takes the tap, not the half under it";
}

TEST_F(PlayPanelTest, TheTutorialFreezesTheGameUntilItsCloseButtonIsTapped) {
    panel->StartPlayBeginState();
    Step(18);
    EXPECT_EQ(closeBtn->GetNode()->LocalScale(), glm::vec3(0.0f));
    tuto->Show();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(pause->IsShown()) << "the tutorial pauses without the overlay";

    // The close button pops in on real time, while game time stands.
    Step(30);
    EXPECT_GT(closeBtn->GetNode()->LocalScale().x, 0.5f);
    Step(31);
    EXPECT_EQ(closeBtn->GetNode()->LocalScale(), glm::vec3(1.0f));

    Tap(RightCentre);
    EXPECT_FALSE(right->isPointerDown) << "the card covers the halves";
    EXPECT_EQ(TimeScale(), 0.0f);

    Tap(glm::vec2(0.0f, -600.0f));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(tuto->IsShown());
    Step(18);
    EXPECT_FALSE(tuto->GetNode()->ActiveSelf());
}

// A finger put down while an overlay covers the halves is pressed on its half the frame the
// overlay is closed, not when the card has finished fading out (18 frames later).
TEST_F(PlayPanelTest, AFingerHeldThroughAnOverlayPressesItsHalfOnceTheOverlayCloses) {
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial card" : "pause overlay");
        panel->StartPlayBeginState();
        Step(18);
        if (tutorial) {
            tuto->Show();
            Step(61);  // faded in, close button popped
        } else {
            pause->Show();
            engine.GetTime().timeScale = 0.0f;
        }
        Press(RightCentre, RightFinger);
        Step(2);
        EXPECT_FALSE(right->isPointerDown) << "covered";
        Tap(tutorial ? glm::vec2(0.0f, -600.0f) : LeftCentre, LeftFinger);
        EXPECT_EQ(TimeScale(), 1.0f);
        Step();
        EXPECT_TRUE(right->isPointerDown) << "pressed the frame after the close";
        EXPECT_FALSE(left->isPointerDown) << "the closing tap is not a press of its half";
        Press(LeftCentre, LeftFinger);
        EXPECT_TRUE(left->isPointerDown);
        EXPECT_FALSE(right->isPointerDown) << "a later press still wins";
        Release(LeftCentre, LeftFinger);
        Release(RightCentre, RightFinger);
        Step(18);
    }
}

TEST_F(PlayPanelTest, ClosingTheTutorialWhileItsButtonPopsStopsThePop) {
    panel->StartPlayBeginState();
    tuto->Show();
    Step(10);
    tuto->Hide(true);
    const glm::vec3 scale = closeBtn->GetNode()->LocalScale();
    Step(60);
    EXPECT_EQ(closeBtn->GetNode()->LocalScale(), scale);
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace cube_test
