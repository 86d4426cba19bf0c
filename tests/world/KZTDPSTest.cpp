// The one-shot effect wrapper: shows, plays for its system's duration, hides; plays again from
// the start when asked again; stops and hides at once.
#include <gtest/gtest.h>

#include "platform/particles/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "world/KZTDPS.h"

namespace world_test {
namespace {

class KZTDPSTest : public rt::test::EngineFixture {
protected:
    KZTDPSTest() {
        node = engine.Root().CreateChild("Effect");
        system = node->AddComponent<rt::ParticleSystem>();
        system->duration = 0.5f;
        system->looping = false;
        system->rateOverTime = 0.0f;
        system->bursts = {{0.0f, 30.0f}};
        system->maxParticles = 30;
        system->SetStartLifetime(2.0f);  // longer than the effect: the wrapper must clear them
        effect = node->AddComponent<KZTDPS>();
        node->SetActive(false);
    }
    rt::Node* node = nullptr;
    rt::ParticleSystem* system = nullptr;
    KZTDPS* effect = nullptr;
};

TEST_F(KZTDPSTest, PlaysForTheSystemsDurationThenHides) {
    effect->Play({1.0f, 2.0f, 3.0f}, {1, 0, 0, 1}, {0, 0, 1, 1}, 12);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(node->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(system->maxParticles, 12);
    EXPECT_TRUE(system->startColorRandom);
    Step(1);
    EXPECT_EQ(system->ParticleCount(), 12);
    Step(28);  // 29 frames: just under half a second
    EXPECT_TRUE(node->ActiveSelf());
    Step(2);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(system->ParticleCount(), 0) << "what outlives the effect is cleared";
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(KZTDPSTest, PlayingAgainStartsOverInOneColour) {
    effect->Play({0.0f, 0.0f, 0.0f});
    Step(20);
    effect->Play({5.0f, 0.0f, 0.0f}, {0, 1, 0, 1});
    EXPECT_EQ(system->ParticleCount(), 0) << "the old particles go";
    EXPECT_FALSE(system->startColorRandom);
    EXPECT_EQ(system->startColor, glm::vec4(0, 1, 0, 1));
    Step(25);
    EXPECT_TRUE(node->ActiveSelf()) << "the first play's end does not cut the second short";
    Step(6);
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(KZTDPSTest, StopHidesAtOnceAndEndsTheTimer) {
    effect->Play({0.0f, 0.0f, 0.0f});
    Step(5);
    effect->Stop();
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsRoutineRunning("EnuStop"));
}

// Game time: a paused game freezes the effect on screen.
TEST_F(KZTDPSTest, PauseHoldsTheEffect) {
    effect->Play({0.0f, 0.0f, 0.0f});
    engine.GetTime().timeScale = 0.0f;
    Step(120);
    EXPECT_TRUE(node->ActiveSelf());
    engine.GetTime().timeScale = 1.0f;
    Step(31);
    EXPECT_FALSE(node->ActiveSelf());
}

}  // namespace
}  // namespace world_test
