/*
 * Drives particle effects through their lives and checks counts, ages, colours and motion against
 * numbers that can be worked out by hand. A test usually takes an effect from MakeBurst, changes
 * the fields it is about, calls Play and moves it on with Advance or Run, with no engine frame
 * involved. The frame loop and the waking of a node are tested apart, through the engine. Where
 * bursts are counted the lives are long, so that no death blurs the sum; where dying is the point
 * they are short.
 */
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace rt {
namespace {

// The step handed to Advance, 60 to the second, so the comments below can turn seconds into
// frames.
constexpr float kParticleFrame = 1.0f / 60.0f;

class ParticleSystemTest : public test::EngineFixture {
protected:
    // A one-shot effect of one burst at time 0, particles standing still for a second.
    ParticleSystem* MakeBurst(int maxParticles, int burst) {
        ParticleSystem* ps = Make<ParticleSystem>("Effect");
        // A fixed seed, so the checks on random spread see the same numbers in each run.
        ps->SetRandomSeed(7);
        ps->duration = 1.0f;
        ps->looping = false;
        ps->maxParticles = maxParticles;
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, static_cast<float>(burst)}};
        ps->SetStartLifetime(1.0f);
        ps->SetStartSpeed(0.0f);
        return ps;
    }
    // Goes on in whole frames and rounds up: 0.08 s is 4.8 frames, so 5 are run. The small margin
    // keeps rounding errors in the summed time from adding a frame when the seconds are already a
    // whole number of frames.
    static void Run(ParticleSystem* ps, float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kParticleFrame)
            ps->Advance(kParticleFrame);
    }
};

struct CapCase {
    std::string name;
    int maxParticles;
    int burst;
    float rate;
    float lifetime;
    // GoogleTest finds this friend by the argument's type and prints the name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class ParticleCap : public ParticleSystemTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(ParticleCap, NeverMoreAliveThanTheMaximum) {
    const CapCase& c = GetParam();
    ParticleSystem* ps = MakeBurst(c.maxParticles, c.burst);
    ps->looping = true;
    ps->duration = 0.5f;  // the burst comes again every half second
    ps->rateOverTime = c.rate;
    ps->SetStartLifetime(c.lifetime);
    ps->Play();
    int most = 0;
    // 120 frames are 2 seconds, four cycles of the burst. The limit is checked after each frame,
    // and the peak is kept because the last frame may fall between a death and its refill.
    for (int frame = 0; frame < 120; ++frame) {
        ps->Advance(kParticleFrame);
        ASSERT_LE(ps->ParticleCount(), c.maxParticles) << "frame " << frame;
        most = std::max(most, ps->ParticleCount());
    }
    EXPECT_EQ(most, c.maxParticles) << "the supply is more than the maximum, so it is reached";
}

// Each row presses on the limit in its own way. 10000 a second is over 160 a frame against 25
// places; a burst of 8 leaves 2 of 10 places for the rate to fill; lives of 0.05 s last about
// three frames, so places keep coming free while 600 a second brings 10 a frame for 5.
INSTANTIATE_TEST_SUITE_P(Caps, ParticleCap,
                         ::testing::Values(CapCase{"BurstBiggerThanMax", 40, 500, 0.0f, 2.0f},
                                           CapCase{"RateFarAboveMax", 25, 0, 10000.0f, 1.0f},
                                           CapCase{"BurstAndRateTogether", 10, 8, 100.0f, 0.3f},
                                           CapCase{"ShortLivesRefill", 5, 0, 600.0f, 0.05f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ParticleSystemTest, LoweringTheMaximumDropsTheExtraAtOnce) {
    ParticleSystem* ps = MakeBurst(40, 40);
    ps->Play();
    ps->Advance(kParticleFrame);
    ASSERT_EQ(ps->ParticleCount(), 40);
    // The maximum is a field set directly, and both the count and the list must follow it before
    // the next Advance. A caller may read them right after the change.
    ps->maxParticles = 10;  // what the footprints do between prints
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_EQ(ps->Particles().size(), 10u);
    ps->Advance(kParticleFrame);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->maxParticles = 40;
    EXPECT_EQ(ps->ParticleCount(), 10) << "dropped particles do not come back";
}

TEST_F(ParticleSystemTest, RandomStartColourStaysBetweenTheTwoColours) {
    const glm::vec4 run(1.0f, 0.5f, 0.0f, 1.0f);  // the running footprint's two colours
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    ParticleSystem* ps = MakeBurst(40, 40);
    ps->SetStartColor(run, grey);
    ps->Play();
    ps->Advance(kParticleFrame);
    ASSERT_EQ(ps->ParticleCount(), 40);
    float lowest = 1.0f, highest = 0.0f;
    for (const Particle& p : ps->Particles()) {
        for (int ch = 0; ch < 4; ++ch) {
            EXPECT_GE(p.color[ch], std::min(run[ch], grey[ch]) - 1e-6f);
            EXPECT_LE(p.color[ch], std::max(run[ch], grey[ch]) + 1e-6f);
        }
        // At a fraction t of the way, red is 1 - 0.5t and blue is 0.5t, so they add up to 1. That
        // holds only when one t serves all channels; a separate pick for each would pass the range
        // checks above and fail here.
        EXPECT_NEAR(p.color.r + p.color.b, 1.0f, 1e-5f) << "a point on the way from one colour to the other";
        lowest = std::min(lowest, p.color.r);
        highest = std::max(highest, p.color.r);
    }
    // Red can span 0.5 at most, from 0.5 to 1, so this asks for more than half of it.
    EXPECT_GT(highest - lowest, 0.25f) << "the colours are spread, not one pick for all";

    // One colour replaces the earlier pair. The clear is needed because the forty particles of the
    // first play are one frame old and would still be there with their mixed colours.
    ps->SetStartColor(grey);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->Play();
    ps->Advance(kParticleFrame);
    for (const Particle& p : ps->Particles())
        EXPECT_EQ(p.color, grey);
}

struct LifetimeCase {
    std::string name;
    float multiplier;
    friend void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }
};

class LifetimeMultiplier : public ParticleSystemTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(LifetimeMultiplier, ScalesHowLongParticlesLive) {
    const float life = GetParam().multiplier;  // times the one-second start lifetime
    ParticleSystem* ps = MakeBurst(20, 20);
    ps->duration = 5.0f;
    ps->startLifetimeMultiplier = GetParam().multiplier;
    ps->Play();
    // Looks just before and just after the end of life. For 0.8 the first run is 46 frames (0.767
    // s) with all 20 alive, and the second adds 5, which makes 0.85 s and leaves none. The
    // duration of 5 s keeps the end of the effect out of it.
    Run(ps, life * 0.95f);
    EXPECT_EQ(ps->ParticleCount(), 20);
    Run(ps, life * 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, LifetimeMultiplier,
                         ::testing::Values(LifetimeCase{"Shortest", 0.8f}, LifetimeCase{"Plain", 1.0f},
                                           LifetimeCase{"Longest", 2.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ParticleSystemTest, OneShotEndsAfterItsDurationAndItsLastParticle) {
    ParticleSystem* ps = MakeBurst(100, 0);
    ps->rateOverTime = 30.0f;
    ps->SetStartLifetime(0.5f);
    ps->Play();
    Run(ps, 0.5f);
    EXPECT_TRUE(ps->IsEmitting());
    // Now at 1.05 s, past the duration of 1 s. Particles emitted in the last half second still
    // live, and the playback time stays at the duration instead of running on.
    Run(ps, 0.55f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "still playing while particles live";
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_FLOAT_EQ(ps->PlaybackTime(), 1.0f);
    // At 1.55 s even a particle born at 1.0 s has outlived its 0.5 s, and only then does the
    // effect count as no longer playing.
    Run(ps, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBurstsEveryCycle) {
    ParticleSystem* ps = MakeBurst(100, 5);
    ps->looping = true;
    ps->duration = 0.5f;
    ps->SetStartLifetime(10.0f);
    ps->Play();
    Run(ps, 1.1f);
    EXPECT_EQ(ps->ParticleCount(), 15) << "bursts at 0, 0.5 and 1.0 s";
    // The playback time is the place within the cycle: 1.1 s less two cycles of 0.5 s.
    EXPECT_NEAR(ps->PlaybackTime(), 0.1f, 1e-3f);
    // From 1.1 s to 3.1 s the bursts at 1.5, 2.0, 2.5 and 3.0 s fall due, 4 times 5 on top of 15.
    // A step must not lose the cycles it jumps over.
    ps->Advance(2.0f);  // one long step crosses four cycles
    EXPECT_EQ(ps->ParticleCount(), 35);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieStopAndClearRemovesThem) {
    ParticleSystem* ps = MakeBurst(100, 10);
    ps->looping = true;
    ps->rateOverTime = 20.0f;
    ps->Play();
    Run(ps, 0.5f);
    const int before = ps->ParticleCount();
    ps->Stop();
    // Unlike a one-shot that reaches its end, a stopped effect is not playing from this moment,
    // though its particles live on. IsAlive is the one that tells when it has nothing left to
    // show.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Advance(kParticleFrame);
    EXPECT_LE(ps->ParticleCount(), before) << "nothing new after Stop";
    Run(ps, 1.0f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Run(ps, 0.2f);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()) << "Clear does not stop";
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

// The traffic light's glow: playback time back to 0 replays the cycle's first burst.
TEST_F(ParticleSystemTest, PlaybackTimeResetReplaysTheCycle) {
    ParticleSystem* ps = MakeBurst(100, 3);
    ps->looping = true;
    ps->duration = 2.0f;
    ps->SetStartLifetime(10.0f);
    ps->Play();
    Run(ps, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_NEAR(ps->PlaybackTime(), 0.5f, 1e-3f);
    ps->SetPlaybackTime(0.0f);
    // The burst comes with this step, not with the reset, and the reset leaves the first three
    // particles alone: 3 old and 3 new.
    ps->Advance(kParticleFrame);
    EXPECT_EQ(ps->ParticleCount(), 6);
}

TEST_F(ParticleSystemTest, SimulateFastForwards) {
    ParticleSystem* ps = MakeBurst(50, 50);
    ps->duration = 5.0f;
    ps->SetStartLifetime(3.0f);
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 50);
    EXPECT_NEAR(ps->PlaybackTime(), 1.0f, 1e-4f);
    for (const Particle& p : ps->Particles())
        EXPECT_NEAR(p.age, 1.0f, 1e-4f);
    // The restart gives an age of 2.5. Going on from the first call would make 3.5, past the life
    // of 3 s, and the list would be empty. The call after this one does exactly that on purpose.
    ps->Simulate(2.5f);  // restarts
    EXPECT_NEAR(ps->Particles()[0].age, 2.5f, 1e-3f);
    ps->Simulate(1.0f, false);
    EXPECT_EQ(ps->ParticleCount(), 0) << "without restart the same particles age past their life";
}

TEST_F(ParticleSystemTest, FallsByTheWorldsGravityTimesTheModifier) {
    // The world is not handed to the effect, which has to find its gravity by itself, so it must
    // stay alive while the effect runs.
    PhysicsWorld physics;
    physics.SetGravity({0.0f, -30.0f, 0.0f});
    ParticleSystem* ps = MakeBurst(1, 1);
    ps->shape = ParticleShape::Sphere;
    // A radius of 0 puts the birth at the node itself and the start speed is 0, so the whole
    // movement comes from gravity.
    ps->shapeRadius = 0.0f;
    ps->gravityModifier = 0.5f;
    ps->duration = 5.0f;
    ps->SetStartLifetime(5.0f);
    ps->Play();
    Run(ps, 1.0f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    // Half of -30 is -15, so after one second the speed is -15 and the fall 0.5 * 15 * 1 = 7.5.
    // The tolerance leaves room for the error of moving in frames.
    EXPECT_NEAR(ps->Particles()[0].velocity.y, -15.0f, 0.3f);
    EXPECT_NEAR(ps->Particles()[0].position.y, -7.5f, 0.3f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheNodeWorldParticlesStay) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ParticleSystem* ps = MakeBurst(5, 5);
        ps->simulationSpace = space;
        ps->shape = ParticleShape::Sphere;
        ps->shapeRadius = 0.0f;
        ps->GetNode()->SetLocalPosition({2, 0, 0});
        ps->Play();
        ps->Advance(kParticleFrame);
        ps->GetNode()->SetLocalPosition({5, 0, 0});
        ps->Advance(kParticleFrame);
        // Positions are read in world space for both kinds: born at x = 2, a local particle is
        // carried along to 5 when the node moves, and a world particle stays at 2.
        const float expected = space == ParticleSpace::Local ? 5.0f : 2.0f;
        for (const Particle& p : ps->Particles())
            EXPECT_NEAR(p.position.x, expected, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheNodesForwardWithinItsAngle) {
    ParticleSystem* ps = MakeBurst(200, 200);
    ps->simulationSpace = ParticleSpace::World;
    ps->shapeAngle = 30.0f;
    ps->SetStartSpeed(2.0f);
    ps->GetNode()->SetLocalEulerAngles({0, 90, 0});  // forward (+z) turned to +x
    ps->Play();
    ps->Advance(kParticleFrame);
    float widest = 0.0f;
    for (const Particle& p : ps->Particles()) {
        // The x of the unit velocity is the cosine of its angle from the cone's axis. Rounding can
        // push it just past 1, where acos gives no number, hence the clamp. The 30 degrees are
        // measured from the axis to the edge, not across the whole cone.
        const float angle = glm::degrees(std::acos(std::clamp(glm::normalize(p.velocity).x, -1.0f, 1.0f)));
        widest = std::max(widest, angle);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
    EXPECT_LE(widest, 30.0f + 1e-3f);
    EXPECT_GT(widest, 20.0f) << "the cone is filled, not a line";
}

TEST_F(ParticleSystemTest, FadesAlphaAndGrowsOverItsLife) {
    ParticleSystem* ps = MakeBurst(1, 1);
    ps->SetStartColor({1, 1, 1, 0.8f});
    ps->endAlpha = 0.0f;
    ps->SetStartSize(0.2f);
    ps->endSizeMultiplier = 3.0f;
    ps->Play();
    // Half of the one-second life: alpha is halfway from 0.8 to 0, and size halfway from 0.2 to
    // three times that, 0.6, which is 0.4.
    Run(ps, 0.5f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(ps->Particles()[0].color.a, 0.4f, 0.02f);
    EXPECT_NEAR(ps->Particles()[0].size, 0.4f, 0.01f);
}

TEST_F(ParticleSystemTest, RunsOnGameTimeInTheFrameLoopUnlessUnscaled) {
    ParticleSystem* scaled = MakeBurst(10, 10);
    ParticleSystem* unscaled = MakeBurst(10, 10);
    unscaled->useUnscaledTime = true;
    scaled->Play();
    unscaled->Play();
    Step(30);
    EXPECT_NEAR(scaled->Particles()[0].age, 0.5f, 0.02f);
    engine.GetTime().timeScale = 0.0f;  // paused
    // 40 frames are 0.67 s; with the 0.5 s before the pause the unscaled effect reaches 1.17 s,
    // past its life of 1 s.
    Step(40);
    EXPECT_NEAR(scaled->Particles()[0].age, 0.5f, 0.02f);
    EXPECT_EQ(unscaled->ParticleCount(), 0) << "real time ran on past the one-second life";
    engine.GetTime().timeScale = 1.0f;
    scaled->GetNode()->SetActive(false);
    Step(30);
    EXPECT_NEAR(scaled->Particles()[0].age, 0.5f, 0.02f) << "an inactive effect stands still";
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheNodeIsActivated) {
    Node* node = engine.Root().CreateChild("Glow");
    // The node is switched off before the component is added, so that playOnAwake is set before
    // the effect wakes. On an active node the flag could come too late.
    node->SetActive(false);
    auto* ps = node->AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    EXPECT_FALSE(ps->IsPlaying());
    node->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayingAllocatesNothing) {
    ParticleSystem* ps = MakeBurst(64, 20);
    ps->looping = true;
    ps->duration = 0.3f;
    ps->rateOverTime = 200.0f;
    ps->SetStartLifetime(0.25f);
    ps->SetStartColor({1, 0, 0, 1}, {0, 0, 1, 1});
    ps->Play();
    // A run before the counting starts, so that what the effect sets up at its beginning is not
    // counted.
    Run(ps, 0.5f);
    test::AllocationCounter counter;
    counter.Start();
    // The rate alone keeps about 50 alive (200 a second for 0.25 s) and each burst adds 20, so the
    // limit of 64 is met inside the counted stretch. Clearing, a smaller maximum and a new Play
    // are counted as well.
    Run(ps, 3.0f);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->maxParticles = 32;
    ps->Play();
    Run(ps, 1.0f);
    counter.Stop();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace rt
