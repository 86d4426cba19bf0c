// Under reduced motion a UI element's pop-in fades in at its full size instead of growing, and
// a pop-out fades away instead of shrinking.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace rt {
namespace {

class ReducedMotionFadeTest : public test::UiFixture {
protected:
    ReducedMotionFadeTest() { TweenEngine::SetReducedMotion(true); }
    ~ReducedMotionFadeTest() override { TweenEngine::SetReducedMotion(false); }

    // The alpha the button's image is drawn with; -1 when it draws nothing.
    float DrawnAlpha() {
        const auto& quads = ui.BuildDrawList().Quads();
        return quads.empty() ? -1.0f : quads[0].color.a;
    }
    Node* MakeButton() {
        Node* button = AddElement(canvasNode, "Menu Btn", {0, 0}, {200, 200});
        AddImage(button);
        return button;
    }
};

// A pop-in that still grows (or overshoots) under reduced motion, or a fade that leaves the
// element faint once it is over.
TEST_F(ReducedMotionFadeTest, APopInFadesInAtFullSizeAndAPopOutFadesAway) {
    Node* button = MakeButton();
    button->SetLocalScale(glm::vec3(0.0f));
    const int id = Tween::Scale(button, glm::vec3(1.0f), 1.0f).SetDelay(0.5f).SetEase(Ease::OutElastic).Id();
    Step(29);
    EXPECT_EQ(button->LocalScale(), glm::vec3(0.0f)) << "left alone while the delay runs";
    Step(1);  // the delay ends
    std::vector<float> alphas;
    for (int frame = 0; frame < 9 && Tween::IsRunning(id); ++frame) {
        Step(1);
        EXPECT_EQ(button->LocalScale(), glm::vec3(1.0f)) << "frame " << frame;
        alphas.push_back(DrawnAlpha());
    }
    EXPECT_FALSE(Tween::IsRunning(id)) << "over within 0.15 s";
    ASSERT_GE(alphas.size(), 3u);
    EXPECT_GT(alphas.front(), 0.0f);
    EXPECT_LT(alphas.front(), 0.7f);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_GT(alphas[i], alphas[i - 1]) << "fades in steadily";
    EXPECT_EQ(alphas.back(), 1.0f);

    Tween::Scale(button, glm::vec3(0.0f), 0.3f).SetEase(Ease::InBack);
    Step(4);
    EXPECT_EQ(button->LocalScale(), glm::vec3(1.0f)) << "fades out at the size it had";
    const float fading = DrawnAlpha();
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    Step(10);
    EXPECT_EQ(button->LocalScale(), glm::vec3(0.0f)) << "gone at the end";
    button->SetLocalScale(glm::vec3(1.0f));
    EXPECT_EQ(DrawnAlpha(), 1.0f) << "shown again later, it is opaque";
}

// A button left faint when a screen cancels its pop-in half way, or a press bounce between
// two sizes turned into a fade.
TEST_F(ReducedMotionFadeTest, ACancelledFadeLeavesTheElementOpaqueAndABounceDoesNotFade) {
    Node* button = MakeButton();
    button->SetLocalScale(glm::vec3(0.0f));
    Tween::Scale(button, glm::vec3(1.0f), 1.0f).SetEase(Ease::OutBack);
    Step(2);
    ASSERT_LT(DrawnAlpha(), 1.0f);
    Tween::CancelOwner(button);
    EXPECT_EQ(DrawnAlpha(), 1.0f);
    EXPECT_EQ(button->LocalScale(), glm::vec3(1.0f));

    Tween::Scale(button, glm::vec3(1.2f), 0.3f).SetEase(Ease::OutBack);
    Step(3);
    EXPECT_EQ(DrawnAlpha(), 1.0f);
    EXPECT_GT(button->LocalScale().x, 1.0f);
    EXPECT_LT(button->LocalScale().x, 1.2f);
}

}  // namespace
}  // namespace rt
