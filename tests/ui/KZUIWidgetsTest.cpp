/*
 * Checks two widgets frame by frame: a text that formats numbers and animates its colour and
 * scale, and a focus effect that spins, fades and swells until it is hidden. Both run on tweens,
 * so the tests start one, step a known number of frames at 60 a second and compare with the value
 * worked out for that moment. Start values are in place as soon as the starting call returns,
 * before a frame has run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "ui/KZUIFocusEffectBg.h"
#include "ui/KZUIText.h"

namespace {

class KZUIWidgetsTest : public rt::test::UiFixture {
protected:
    KZUIText* AddUiText(glm::vec4 color = glm::vec4(1.0f)) {
        rt::Node* node = AddElement(canvasNode, "Text", {0, 0}, {400, 100});
        label = node->AddComponent<rt::Text>();
        // The colour is set before KZUIText is added, so the widget starts out with it; the fade
        // test relies on this for its alpha of 0.8.
        label->color = color;
        return node->AddComponent<KZUIText>();
    }
    rt::Text* label = nullptr;
};

TEST_F(KZUIWidgetsTest, SetValueSeparatesThousandsFromOneThousandUp) {
    struct Case {
        int64_t value;
        const char* shown;
    };
    // Grouping begins at 1000, so the negative cases stay plain: -1000 has no comma. The two int64
    // limits catch formatting that negates the value or runs out of room.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {999999, "999,999"},
        {1234567, "1,234,567"},
        {-5, "-5"},
        {-1000, "-1000"},
        {-1234567, "-1234567"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9223372036854775808"},
    };
    KZUIText* text = AddUiText();
    for (const Case& c : cases) {
        text->SetValue(c.value);
        EXPECT_EQ(label->text, c.shown) << c.value;
    }
    text->SetValue(std::string_view("RANK"));
    EXPECT_EQ(label->text, "RANK");
}

TEST_F(KZUIWidgetsTest, FadesEndAtTheAlphaTheTextStartedWith) {
    KZUIText* text = AddUiText(glm::vec4(1, 0, 0, 0.8f));
    text->Hide(false);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    text->Show(true);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    Step(9);
    // A fade takes 18 frames, 0.3 s; after 9 it is halfway from 0 to 0.8.
    EXPECT_NEAR(label->color.a, 0.4f, 0.01f);
    Step(9);
    EXPECT_FLOAT_EQ(label->color.a, 0.8f);
    EXPECT_EQ(glm::vec3(label->color), glm::vec3(1, 0, 0));

    text->Hide(true);
    Step(18);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    // A colour set during a fade stops it.
    text->Show(true);
    Step(3);
    text->SetColor(glm::vec4(0, 1, 0, 1));
    // A fade still running would end within these 18 frames and overwrite the alpha of 1.
    Step(18);
    EXPECT_EQ(label->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(text->color, glm::vec4(0, 1, 0, 1));
}

TEST_F(KZUIWidgetsTest, AniColorEndsAtTheCompleteColourWithoutStoringIt) {
    KZUIText* text = AddUiText();
    const glm::vec4 white(1.0f), green(0, 1, 0, 0.5f);
    text->AniColor(white, green, white, 1.0f, rt::Ease::Linear);
    Step(30);
    // Halfway from white to green: red going from 1 to 0 is at 0.5, and alpha going from 1 to 0.5
    // is at 0.75.
    EXPECT_NEAR(label->color.r, 0.5f, 0.02f);
    EXPECT_NEAR(label->color.a, 0.75f, 0.02f);
    Step(30);
    EXPECT_EQ(label->color, white);
    EXPECT_EQ(text->color, green) << "the complete colour is applied, not stored";
    EXPECT_EQ(text->uniqueIdColor, -1);

    text->AniScale(glm::vec3(0.5f), glm::vec3(2.0f), glm::vec3(1.0f), 0.5f, rt::Ease::OutQuad);
    EXPECT_EQ(text->GetNode()->LocalScale(), glm::vec3(0.5f));
    Step(30);
    EXPECT_EQ(text->GetNode()->LocalScale(), glm::vec3(1.0f));
    text->AniScale(glm::vec3(0.5f), glm::vec3(2.0f), glm::vec3(1.0f), 0.5f, rt::Ease::OutQuad);
    Step(5);
    text->CancelAniAll();
    // Read after the cancel, so the check below proves that nothing moves the scale any more.
    const glm::vec3 stopped = text->GetNode()->LocalScale();
    Step(30);
    EXPECT_EQ(text->GetNode()->LocalScale(), stopped);
}

class KZUIFocusEffectBgTest : public rt::test::UiFixture {
protected:
    KZUIFocusEffectBgTest() {
        rt::Node* node = AddElement(canvasNode, "Focus Effect", {0, 0}, {300, 300});
        rotate = AddFull(node, "Rotate");
        rotateImage = AddImage(rotate, glm::vec4(1, 0.9f, 0.3f, 1));
        scale = AddFull(node, "Scale");
        focus = node->AddComponent<KZUIFocusEffectBg>();
        // Starts hidden, so Show has to activate the node itself.
        node->SetActive(false);
    }
    float Degrees() const { return rotate->LocalEulerAngles().z; }

    rt::Node* rotate = nullptr;
    rt::UiImage* rotateImage = nullptr;
    rt::Node* scale = nullptr;
    KZUIFocusEffectBg* focus = nullptr;
};

TEST_F(KZUIFocusEffectBgTest, SpinsPulsesAndBreathes) {
    focus->Show();
    EXPECT_TRUE(focus->GetNode()->ActiveSelf());
    EXPECT_EQ(scale->LocalScale(), glm::vec3(0.7f));
    Step(90);  // 1.5 s: a quarter turn, one and a half swings of the opacity
    EXPECT_NEAR(Degrees(), 90.0f, 0.5f);
    EXPECT_NEAR(rotateImage->color.a, 0.625f, 0.02f);
    EXPECT_EQ(glm::vec3(rotateImage->color), glm::vec3(1, 0.9f, 0.3f)) << "only the alpha moves";
    EXPECT_GT(scale->LocalScale().x, 0.7f);
    // At 60 degrees a second, 90 + 285 = 375 frames give 375 degrees, which reads as 15 because
    // the angle wraps at 360.
    Step(285);  // 6.25 s in all: a full turn and 15 degrees of the next
    EXPECT_NEAR(Degrees(), 15.0f, 0.5f);
    EXPECT_GT(scale->LocalScale().x, 1.25f) << "three swings of the size: just turned at the big end";
}

TEST_F(KZUIFocusEffectBgTest, HiddenAndShownAgainRestartsFromZeroDegrees) {
    focus->Show();
    Step(60);
    focus->Hide();
    EXPECT_FALSE(focus->GetNode()->ActiveSelf());
    EXPECT_FALSE(rt::Tween::IsTweening(rotate));
    EXPECT_FALSE(rt::Tween::IsTweening(scale));
    focus->Show();
    // Shown again it starts from 0, not from the 60 degrees reached before, so 30 frames later it
    // reads 30 and not 90.
    EXPECT_FLOAT_EQ(Degrees(), 0.0f);
    Step(30);
    EXPECT_NEAR(Degrees(), 30.0f, 0.5f);
}

// Showing twice must not pile up endless tweens.
TEST_F(KZUIFocusEffectBgTest, ShowingTwiceKeepsOneSetOfTweens) {
    focus->Show();
    // The count after one Show is the measure: further calls must replace the running tweens, not
    // add to them.
    const int live = engine.Tweens().LiveCount();
    focus->Show();
    focus->Show();
    EXPECT_EQ(engine.Tweens().LiveCount(), live);
}

}  // namespace
