// The cube's container: the footprint ring, the prints' colours and counts by move state, the
// two death bursts, the shadow's tint, and dressing the cube at the first home of a launch.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDPS.h"
#include "world/play/KZUIPlayScreenLeftBtn.h"
#include "world/play/KZUIPlayScreenRightBtn.h"

namespace world_test {
namespace {

void ExpectVec3(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class UserContainerTest : public WorldFixture {
protected:
    void SetUp() override {
        Build();
        cube = user->character;
        ASSERT_NE(cube, nullptr) << "the world's user container has no cube";
    }
    // Where the cube is when it has just finished a roll onto lane 0.
    static constexpr glm::vec3 RollEnd{0.0f, 0.5f, -4.0f};
    KZTDCharacter* cube = nullptr;
};

TEST_F(UserContainerTest, CreateMakesARingOfTwelveHiddenPrints) {
    std::set<KZTDPS*> distinct;
    for (KZTDPS* print : user->arrFootprintPS) {
        ASSERT_NE(print, nullptr);
        EXPECT_FALSE(print->GetNode()->ActiveSelf());
        EXPECT_EQ(print->GetNode()->Parent(), user->GetNode());
        distinct.insert(print);
    }
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_EQ(user->footprintPSIndex, 0);
    ASSERT_NE(user->shadowTextureRenderer, nullptr);
    EXPECT_EQ(user->shadowTextureRenderer->follow, cube->GetNode()) << "the shadow follows the cube";
}

// Seven rolls print 14 times: entries 0 to 11, then 0 and 1 again; left foot first, each placed
// and turned by the direction of travel and the foot.
TEST_F(UserContainerTest, SevenRollsUseTheRingInOrder) {
    struct Foot {
        bool isForward, isLeft;
        glm::vec3 offset, rotation;
    };
    const Foot feet[4] = {{true, true, {-0.2f, -0.5f, -0.5f}, {-30.0f, -135.0f, 0.0f}},
                          {true, false, {0.2f, -0.5f, -0.5f}, {-30.0f, 135.0f, 0.0f}},
                          {false, true, {-0.2f, -0.5f, 0.5f}, {-30.0f, -45.0f, 0.0f}},
                          {false, false, {0.2f, -0.5f, 0.5f}, {-30.0f, 45.0f, 0.0f}}};
    for (int roll = 0; roll < 7; ++roll) {
        const bool forward = roll < 4;  // four rolls out, three back
        const glm::vec3 at = RollEnd + glm::vec3(0.0f, 0.0f, static_cast<float>(roll));
        user->ShowFootstepPS(forward, at);
        for (int foot = 0; foot < 2; ++foot) {
            const int entry = (roll * 2 + foot) % 12;
            const Foot& f = feet[(forward ? 0 : 2) + foot];
            rt::Node* print = user->arrFootprintPS[static_cast<std::size_t>(entry)]->GetNode();
            const std::string what = "roll " + std::to_string(roll) + " foot " + std::to_string(foot);
            EXPECT_TRUE(print->ActiveSelf()) << what;
            ExpectVec3(print->Position(), at + f.offset, what);
            ExpectVec3(print->LocalEulerAngles(), f.rotation, what);
        }
    }
    EXPECT_EQ(user->footprintPSIndex, 2);
}

struct PrintCase {
    const char* name;
    KZCharacterMoveState state;
    glm::vec4 colourA, colourB;
    int count;
};

class FootprintLookTest : public UserContainerTest, public ::testing::WithParamInterface<PrintCase> {
protected:
    // Brings the cube into a move state the way play does: through the screen halves.
    void Reach(KZCharacterMoveState state) {
        auto* left = engine.Root().CreateChild("Left Btn")->AddComponent<KZUIPlayScreenLeftBtn>();
        auto* right = engine.Root().CreateChild("Right Btn")->AddComponent<KZUIPlayScreenRightBtn>();
        cube->StartPlayBeginState();
        right->isPointerDown = state == KZCharacterMoveState::Run || state == KZCharacterMoveState::Slow;
        left->isPointerDown = state == KZCharacterMoveState::Brake;
        if (state == KZCharacterMoveState::Slow) cube->currStamina = 0.0f;
        cube->UpdatePlayRotSpeed();
        ASSERT_EQ(cube->moveState(), state);
    }
};

TEST_P(FootprintLookTest, ColoursAndCountFollowTheMoveState) {
    const PrintCase& c = GetParam();
    Reach(c.state);
    user->ShowFootstepPS(true, RollEnd);
    for (int entry : {0, 1}) {
        rt::ParticleSystem* system = user->arrFootprintPS[static_cast<std::size_t>(entry)]->ps();
        EXPECT_TRUE(system->startColorRandom);
        EXPECT_EQ(system->startColor, c.colourA);
        EXPECT_EQ(system->startColorMax, c.colourB);
        EXPECT_EQ(system->maxParticles, c.count);
    }
    EXPECT_EQ(user->footprintPSMinColor, c.colourA);
    EXPECT_EQ(user->footprintPSMaxCount, c.count);
    Step(1);
    EXPECT_EQ(user->arrFootprintPS[0]->ps()->ParticleCount(), c.count) << "the burst fills the count";
}

INSTANTIATE_TEST_SUITE_P(
    MoveStates, FootprintLookTest,
    ::testing::Values(
        PrintCase{"Run", KZCharacterMoveState::Run, {1, 0.5f, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, 40},
        PrintCase{"Walk", KZCharacterMoveState::Walk, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, 20},
        PrintCase{"Slow", KZCharacterMoveState::Slow, {0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}, 10},
        PrintCase{"Brake", KZCharacterMoveState::Brake, {0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}, 10}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

// A print lasts its effect's one second and hides; an entry whose turn comes again while it is
// still showing starts over, for its full second, at its new place.
TEST_F(UserContainerTest, PrintsHideAfterTheirSecondAndRestartWhenReused) {
    KZTDPS* first = user->arrFootprintPS[0];
    user->ShowFootstepPS(true, RollEnd);
    StepSeconds(0.5);
    for (int roll = 0; roll < 6; ++roll)
        user->ShowFootstepPS(true, RollEnd);  // back to entry 0
    const glm::vec3 replayedAt = RollEnd + glm::vec3(-0.2f, -0.5f, -0.5f);
    ExpectVec3(first->GetNode()->Position(), replayedAt, "replayed");
    EXPECT_FLOAT_EQ(first->ps()->PlaybackTime(), 0.0f);
    StepSeconds(0.9);
    EXPECT_TRUE(first->GetNode()->ActiveSelf()) << "the first play's end does not cut the replay short";
    StepSeconds(0.15);
    EXPECT_FALSE(first->GetNode()->ActiveSelf());
    EXPECT_EQ(first->ps()->ParticleCount(), 0);
}

// A car from the left (moving towards +x) bursts the cube with the from-left effect and the
// other way round; a burst asked for again while showing starts over at the new place.
TEST_F(UserContainerTest, DeathBurstBySideRestartsWhenRepeated) {
    KZTDPS* fromLeft = user->deadEffectFromLeftCarPS;
    KZTDPS* fromRight = user->deadEffectFromRightCarPS;
    ASSERT_NE(fromLeft, nullptr);
    ASSERT_NE(fromRight, nullptr);
    world->FinishStartSplashPanel();
    EXPECT_FALSE(fromLeft->GetNode()->ActiveSelf());
    EXPECT_FALSE(fromRight->GetNode()->ActiveSelf());

    user->PlayDeadEffect(true);
    EXPECT_TRUE(fromLeft->GetNode()->ActiveSelf());
    EXPECT_FALSE(fromRight->GetNode()->ActiveSelf());
    ExpectVec3(fromLeft->GetNode()->Position(), cube->GetNode()->Position(), "at the cube");

    const float duration = fromLeft->ps()->duration;
    StepSeconds(duration * 0.5);
    cube->GetNode()->SetPosition({0.0f, 0.5f, 1.0f});
    user->PlayDeadEffect(true);
    ExpectVec3(fromLeft->GetNode()->Position(), {0.0f, 0.5f, 1.0f}, "moved to the new place");
    StepSeconds(duration * 0.75);
    EXPECT_TRUE(fromLeft->GetNode()->ActiveSelf()) << "restarted, so it lasts a full duration again";
    StepSeconds(duration * 0.3);
    EXPECT_FALSE(fromLeft->GetNode()->ActiveSelf());

    user->PlayDeadEffect(false);
    EXPECT_TRUE(fromRight->GetNode()->ActiveSelf());
}

TEST_F(UserContainerTest, ShadowIsDarkInPlayAndVanishesWithTheCube) {
    user->StartPlayBeginState();
    EXPECT_EQ(user->shadowTextureRenderer->color, glm::vec4(0, 0, 0, 1));
    user->StartPlayDeadBeginState();
    EXPECT_EQ(user->shadowTextureRenderer->color, glm::vec4(1, 1, 1, 1)) << "a white shadow shows nothing";
    EXPECT_FALSE(cube->GetNode()->ActiveSelf()) << "the cube disappears at the hit";
}

// The first home of a launch dresses the cube as the selected character ("Pattern00" for a new
// player); after a run, home leaves the cube as the character screen last dressed it.
TEST_F(UserContainerTest, FirstHomeOfALaunchDressesTheCubeOnce) {
    StartData();
    auto other = std::make_shared<rt::Texture>();
    cube->SetTexture({other}, KZCharacterType::Face);
    user->StartHomeBeginState();
    ASSERT_EQ(cube->arrTexture.size(), 2u);
    EXPECT_EQ(cube->arrTexture[0]->name, "Textures/Character/Pattern/00");
    EXPECT_EQ(cube->arrTexture[1]->name, "Textures/Character/Pattern/00_1");
    EXPECT_EQ(cube->walkRotSpeed, KZTDCharacter::PatternWalkSpeed) << "dressed as a pattern";

    data->StartPlayBeginState();
    cube->SetTexture({other}, KZCharacterType::Face);
    user->StartHomeBeginState();
    ASSERT_EQ(cube->arrTexture.size(), 1u);
    EXPECT_EQ(cube->arrTexture[0], other);
}

}  // namespace
}  // namespace world_test
