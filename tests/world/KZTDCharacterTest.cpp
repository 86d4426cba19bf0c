// The rolling cube: the quarter turn, move states and stamina, scoring, cycles and the stage
// clear, the texture animation and the car contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CubeFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/BlobShadow.h"
#include "support/AllocationCounter.h"
#include "world/KZTDPS.h"
#include "world/KZTDUserContainer.h"

namespace cube_test {
namespace {

// Adds nothing to CubeFixture. The tests drive the cube through its helpers and read its public
// fields directly, so renaming or re-timing those fields breaks them here.
class KZTDCharacterTest : public CubeFixture {};

// Progress is read before each Step because a frame's speed depends on the angle it starts from.
// At 45 degrees progress is 0.5, so the factor is 1 + 4 x (1 - sqrt(0.75)) = 1.54 and the frame
// rolls at about 154 degrees per second.
TEST_F(KZTDCharacterTest, AFaceCubeWalkingStartsEachQuarterTurnAt100AndEndsItAt500) {
    BeginRun(KZCharacterType::Face);
    ASSERT_EQ(State(), KZCharacterMoveState::Walk);
    ASSERT_FLOAT_EQ(cube->rotSpeed, KZTDCharacter::FaceWalkSpeed);

    // Three whole rolls, frame by frame: the speed of each frame is the angle it rolled, and it
    // follows the tipping curve 100 x (1 + 4 x easeInCirc(progress)) from 100 up towards 500.
    int rollsStarted = 0;
    // Carried over from the roll before, but never compared on a roll's first frame, where the
    // speed drops back to 100.
    float previousSpeed = 0.0f;
    bool startsRoll = true;
    // The loop ends right after the first frame of the third roll, so the curve is followed
    // through two full rolls. The cap of 600 frames keeps a cube that stopped rolling from hanging
    // the test.
    for (int frame = 0; frame < 600 && rollsStarted < 3; ++frame) {
        const float progress = cube->rollAngle / 90.0f;
        Step();
        const float speed = cube->tempRotAngle / FrameSeconds;
        if (startsRoll) {
            EXPECT_NEAR(speed, 100.0f, 1e-3f) << "a quarter turn starts at the walking speed";
            ++rollsStarted;
        } else {
            EXPECT_GT(speed, previousSpeed) << "it speeds up as it tips over";
        }
        EXPECT_NEAR(speed, 100.0f * (1.0f + 4.0f * (1.0f - std::sqrt(1.0f - progress * progress))), 1e-2f);
        // The factor reaches 5 only at progress 1, and no frame starts there: a completed roll
        // sets rollAngle back to 0.
        EXPECT_LT(speed, 500.0f);
        previousSpeed = speed;
        startsRoll = cube->rollAngle == 0.0f;  // this frame completed the roll
    }
    EXPECT_EQ(rollsStarted, 3);
    EXPECT_FLOAT_EQ(KZTDCharacter::RollSpeedFactor(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(KZTDCharacter::RollSpeedFactor(90.0f), 5.0f);
}

TEST_F(KZTDCharacterTest, OneOverLongFrameAdvancesOneRollOnly) {
    // The first Step is an ordinary frame, so the long one lands in a roll already under way.
    // timeScale goes back to 1 before the checks.
    BeginRun();
    Step();
    // One frame of 1.7 s: walking at 100 degrees/s that is far more than a quarter turn.
    engine.GetTime().timeScale = 100.0f;
    Step();
    engine.GetTime().timeScale = 1.0f;
    // tempRotAngle keeps the raw angle of the frame, at least 100 x 1.67 = 167 degrees here, while
    // the cube itself is cut off at the quarter turn.
    EXPECT_GT(cube->tempRotAngle, 90.0f);
    EXPECT_EQ(cube->rollAngle, 0.0f) << "the rest of the angle is lost";
    // A crossing is ten rolls, so one roll leaves nine. Position and rotation are compared exactly
    // because a finished roll sets them to whole values.
    EXPECT_EQ(cube->remnantStepCount, 9);
    EXPECT_EQ(cube->GetLocalPosZ(), -4.0f);
    EXPECT_EQ(cube->GetNode()->LocalEulerAngles(), glm::vec3(180.0f, 0.0f, 0.0f));
    EXPECT_EQ(data->GetCurrentScore(), 1);
}

// Running costs 50 stamina a second, so a full 100 lasts two seconds. Press runs a frame of its
// own, which is why the stamina is already one frame down straight after it and the following wait
// is one frame shorter.
TEST_F(KZTDCharacterTest, RunningFromTheStartDrainsToSlowAfterTwoSecondsThenWalksWithHalfStamina) {
    BeginRun(KZCharacterType::Pattern);
    Press(RightCentre, RightFinger);
    EXPECT_EQ(State(), KZCharacterMoveState::Run);
    EXPECT_FLOAT_EQ(cube->rotSpeed, KZTDCharacter::PatternRunSpeed);
    EXPECT_NEAR(cube->currStamina, 100.0f - 50.0f * FrameSeconds, 1e-3f);

    StepSeconds(2.0 - FrameSeconds);  // two seconds of running in all
    EXPECT_NEAR(cube->currStamina, 0.0f, 1e-3f);
    // The frame that empties the stamina is still a running one; the change to Slow shows on the
    // next.
    Step();
    ASSERT_EQ(State(), KZCharacterMoveState::Slow);
    EXPECT_EQ(cube->currStamina, 0.0f);
    EXPECT_FLOAT_EQ(cube->rotSpeed, KZTDCharacter::PatternSlowSpeed);
    // Without this the loop below could be skipped and the test would pass without ever seeing the
    // slow state last.
    ASSERT_GT(cube->moveDirZ, 0.0f) << "the first crossing is not over yet";

    // Slow until the crossing ends, although the right half is still held.
    while (cube->moveDirZ > 0.0f) {
        ASSERT_EQ(State(), KZCharacterMoveState::Slow);
        Step();
    }
    // The end of the crossing lifts the exhaustion: half the stamina comes back and the state is
    // Walk for this frame. The held half is only acted on in the next one.
    EXPECT_EQ(State(), KZCharacterMoveState::Walk);
    EXPECT_EQ(cube->currStamina, 50.0f);
    EXPECT_EQ(cube->GetLocalPosZ(), 5.0f);
    Step();
    EXPECT_EQ(State(), KZCharacterMoveState::Run) << "the held half runs again in the next crossing";
}

// Braking costs 20 stamina a second, so 100 lasts five seconds: 50 is left after 2.5 s and none
// after 5 s. As with running, the first frame is spent inside Press and Slow follows one frame
// after the stamina is gone.
TEST_F(KZTDCharacterTest, BrakingForFiveSecondsEmptiesTheStamina) {
    BeginRun();
    Press(LeftCentre, LeftFinger);
    EXPECT_EQ(State(), KZCharacterMoveState::Brake);
    EXPECT_FLOAT_EQ(cube->rotSpeed, KZTDCharacter::PatternBrakeSpeed);
    StepSeconds(2.5 - FrameSeconds);
    EXPECT_NEAR(cube->currStamina, 50.0f, 1e-3f);
    StepSeconds(2.5);
    EXPECT_NEAR(cube->currStamina, 0.0f, 1e-3f);
    Step();
    EXPECT_EQ(State(), KZCharacterMoveState::Slow);
    EXPECT_EQ(cube->currStamina, 0.0f);
}

// A press on one half clears the other half's isPointerDown, and lifting the newer finger does not
// bring the older one back. Only a fresh press does, so the right finger must be lifted before it
// can count again.
TEST_F(KZTDCharacterTest, TheLatestPressWins) {
    BeginRun();
    Press(RightCentre, RightFinger);
    EXPECT_EQ(State(), KZCharacterMoveState::Run);
    Press(LeftCentre, LeftFinger);
    EXPECT_EQ(State(), KZCharacterMoveState::Brake) << "touching the left half brakes at once";
    EXPECT_FALSE(right->isPointerDown);
    Release(LeftCentre, LeftFinger);
    EXPECT_EQ(State(), KZCharacterMoveState::Walk) << "walks, though the right finger is still down";
    // More frames with the right finger still down, to show that holding it does not revive the
    // run later either.
    Step(10);
    EXPECT_EQ(State(), KZCharacterMoveState::Walk);
    Release(RightCentre, RightFinger);
    Press(RightCentre, RightFinger);
    EXPECT_EQ(State(), KZCharacterMoveState::Run) << "a new press counts again";
}

// Keys go through the same pressed state as the touch halves, so the latest press wins here too.
// Each key change needs a Step before the state can be checked.
TEST_F(KZTDCharacterTest, TheArrowKeysActLikeTheHalves) {
    BeginRun();
    ui.Feed().PressKey(rt::Key::Right);
    Step();
    EXPECT_EQ(State(), KZCharacterMoveState::Run);
    ui.Feed().PressKey(rt::Key::Left);
    Step();
    EXPECT_EQ(State(), KZCharacterMoveState::Brake);
    ui.Feed().ReleaseKey(rt::Key::Left);
    Step();
    EXPECT_EQ(State(), KZCharacterMoveState::Walk) << "the right key is still down, but the left press won";
    ui.Feed().ReleaseKey(rt::Key::Right);
    Step();
    EXPECT_FALSE(right->isPointerDown);
}

// One row of the stage rule table: what the stage allows, which halves are pressed and the state
// that must follow.
struct StageRuleCase {
    const char* name;
    bool canAccel;
    bool canBrake;
    bool runFirst;   // hold the right half before the tested press
    bool pressLeft;  // the tested press: left (else right)
    KZCharacterMoveState expected;
};

class StageRuleTest : public CubeFixture, public ::testing::WithParamInterface<StageRuleCase> {};

TEST_P(StageRuleTest, StageRulesDecideWhatAHeldHalfDoes) {
    const StageRuleCase& c = GetParam();
    BeginRun(KZCharacterType::Pattern, 1);
    // Set after BeginRun, since starting a run replaces the rules. The 2 is the cycle goal, which
    // 30 frames come nowhere near.
    cube->stageConditionData = KZStageConditionData{false, 2, c.canAccel, c.canBrake};
    // The order of the presses matters: a forbidden left press must leave a run already under way
    // alone, while an allowed one takes over from it.
    if (c.runFirst) Press(RightCentre, RightFinger);
    if (c.pressLeft)
        Press(LeftCentre, LeftFinger);
    else
        Press(RightCentre, RightFinger);
    Step(30);
    EXPECT_EQ(State(), c.expected);
    // Only the walking cases can expect a full stamina; running and braking have been spending it
    // for the whole wait.
    if (c.expected == KZCharacterMoveState::Walk) {
        EXPECT_EQ(cube->currStamina, 100.0f) << "a forbidden state spends nothing";
    }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageRuleTest,
    ::testing::Values(
        StageRuleCase{"NoRunningKeepsWalking", false, true, false, false, KZCharacterMoveState::Walk},
        StageRuleCase{"NoBrakingKeepsWalking", true, false, false, true, KZCharacterMoveState::Walk},
        StageRuleCase{"NoBrakingKeepsRunning", true, false, true, true, KZCharacterMoveState::Run},
        StageRuleCase{"BothAllowedBrakes", true, true, true, true, KZCharacterMoveState::Brake}),
    [](const ::testing::TestParamInfo<StageRuleCase>& info) { return std::string(info.param.name); });

TEST_F(KZTDCharacterTest, AnEndlessRunAfterAStageHasNoRestrictions) {
    BeginRun(KZCharacterType::Pattern, 1);
    // Both actions are forbidden on purpose: if these rules outlived the stage, the press at the
    // end would leave the cube walking.
    cube->stageConditionData = KZStageConditionData{false, 2, false, false};
    BeginRun();
    EXPECT_FALSE(cube->stageConditionData.has_value());
    Press(RightCentre, RightFinger);
    EXPECT_EQ(State(), KZCharacterMoveState::Run);
}

// Nine rolls score 1 each and the tenth scores 10, so a crossing is worth 19 and a cycle of two
// crossings 38. Forty rolls are four crossings: 4 x 19 = 76.
TEST_F(KZTDCharacterTest, EndlessTwoFullCyclesScore76) {
    BeginRun();
    ASSERT_TRUE(StepRolls(9));
    EXPECT_EQ(data->GetCurrentScore(), 9);
    ASSERT_TRUE(StepRolls(1));
    EXPECT_EQ(data->GetCurrentScore(), 19) << "the tenth roll adds 10, not 11";
    EXPECT_EQ(cube->GetLocalPosZ(), 5.0f);
    EXPECT_EQ(cube->moveDirZ, -1.0f);
    EXPECT_EQ(cube->cycle, 0) << "a cycle is there and back";
    ASSERT_TRUE(StepRolls(30));
    EXPECT_EQ(data->GetCurrentScore(), 76);
    EXPECT_EQ(cube->cycle, 2);
    EXPECT_EQ(cube->GetLocalPosZ(), -5.0f);
    EXPECT_EQ(game->currGameState, KZGameState::Play) << "the endless mode has no goal";
}

TEST_F(KZTDCharacterTest, AStageWithACycleGoalOfTwoIsClearedAtTheEndOfTheFourthCrossing) {
    // The capture has to exist before BeginRun, because the message is logged while the run
    // starts.
    rt::LogCapture log;
    BeginRun(KZCharacterType::Pattern, 1);
    // The stage files come with the stage manager; until then the rules are set here, and the
    // cube says that it found none.
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "no rules for stage 1-1"));
    cube->stageConditionData = KZStageConditionData{false, 2, true, true};

    // Three crossings make one and a half cycles, and only whole ones count, so the goal of two is
    // still open. The next ten rolls close the second cycle.
    ASSERT_TRUE(StepRolls(30));
    EXPECT_EQ(cube->cycle, 1);
    EXPECT_EQ(game->currGameState, KZGameState::Play);
    ASSERT_TRUE(StepRolls(10));
    EXPECT_EQ(game->currGameState, KZGameState::PlayEnd) << "straight from Play, no death";
    EXPECT_TRUE(game->isStageClear);
    EXPECT_EQ(cube->cycle, 2);
    EXPECT_EQ(cube->GetLocalPosZ(), -5.0f) << "back on the start sidewalk";
    EXPECT_EQ(data->GetCurrentScore(), 0) << "stage runs score nothing";
    const float z = cube->GetLocalPosZ();
    Step(60);
    EXPECT_EQ(cube->GetLocalPosZ(), z) << "the cube stops once play is over";
}

// Twenty rolls are one cycle, and the goal of 5 keeps the stage from ending first. A continue
// keeps the cycle count but resets stamina, place and direction.
TEST_F(KZTDCharacterTest, AContinuedStageRunKeepsItsCyclesAndANewRunStartsAtZero) {
    BeginRun(KZCharacterType::Pattern, 1);
    cube->stageConditionData = KZStageConditionData{false, 5, true, true};
    ASSERT_TRUE(StepRolls(20));
    ASSERT_EQ(cube->cycle, 1);

    // continueCount must be set before StartPlayBeginState, for that is where the cube must tell a
    // continue from a new run.
    game->continueCount = 1;
    cube->StartResultBeginState();
    cube->StartPlayBeginState();
    EXPECT_EQ(cube->cycle, 1);
    EXPECT_EQ(cube->currStamina, 100.0f);
    EXPECT_EQ(cube->GetLocalPosZ(), -5.0f);
    EXPECT_EQ(cube->moveDirZ, 1.0f);

    BeginRun(KZCharacterType::Pattern, 1);
    EXPECT_EQ(cube->cycle, 0);
}

// Guards against rounding building up over a long run.
TEST_F(KZTDCharacterTest, TenThousandRollsLeaveTheCubeExactlyOnALaneAtAWholeQuarterTurn) {
    BeginRun();
    rt::Node* node = cube->GetNode();
    // A thousand crossings of ten rolls. Even ones end at z = 5 and odd ones at z = -5. The
    // comparisons are exact, so they hold only if each roll ends on a set value instead of a sum
    // of small frame angles.
    for (int crossing = 0; crossing < 1000; ++crossing) {
        // Fast walking keeps the test short; every roll still takes several frames.
        play->playSpeed = 4.0f;
        ASSERT_TRUE(StepRolls(10)) << "crossing " << crossing;
        const float z = node->LocalPosition().z;
        ASSERT_EQ(z, crossing % 2 == 0 ? 5.0f : -5.0f) << "after crossing " << crossing;
        ASSERT_EQ(std::fmod(node->LocalEulerAngles().x, 90.0f), 0.0f);
    }
    EXPECT_EQ(node->LocalPosition(), glm::vec3(0.0f, 0.5f, -5.0f));
    EXPECT_EQ(node->LocalEulerAngles(), glm::vec3(90.0f, 0.0f, 0.0f));
    // Two crossings make a cycle, so 1000 give 500, each worth 38 points.
    EXPECT_EQ(cube->cycle, 500);
    EXPECT_EQ(data->GetCurrentScore(), 500 * 38);
}

TEST_F(KZTDCharacterTest, MidRollTheCubeTurnsAboutTheEdgeAhead) {
    BeginRun();
    rt::Node* node = cube->GetNode();
    // Stops at the first frame at or past 45 degrees. The expected place is worked out from the
    // angle really reached, not from 45.
    while (cube->rollAngle < 45.0f)
        Step();
    // The centre circles the edge, starting half a unit behind and above it. At 0 degrees this
    // gives y = 0.5, z = -5; at 45 degrees y = 0.707, z = -4.5; at 90 degrees y = 0.5, z = -4, one
    // lane on.
    const float angle = glm::radians(cube->rollAngle);
    // The centre stays at 0.5 * sqrt(2) from the edge at z = -4.5 on the road.
    const glm::vec3 expected{0.0f, 0.5f * (std::cos(angle) + std::sin(angle)),
                             -4.5f + 0.5f * (std::sin(angle) - std::cos(angle))};
    EXPECT_NEAR(node->LocalPosition().y, expected.y, 1e-4f);
    EXPECT_NEAR(node->LocalPosition().z, expected.z, 1e-4f);
    EXPECT_GT(node->LocalPosition().y, 0.5f) << "tipping over the edge lifts the centre";
}

TEST_F(KZTDCharacterTest, NothingRollsOutsidePlayOrWhileTimeStands) {
    // The run is started by hand here because BeginRun leaves the game in Play, and the wait in
    // PlayBegin must be seen. The game changes state before the cube each time.
    cube->SetTexture(Frames(1), KZCharacterType::Pattern);
    game->StartHomeBeginState();
    cube->StartHomeBeginState();
    game->StartPlayBeginState();
    cube->StartPlayBeginState();
    Step(60);
    EXPECT_EQ(cube->rollAngle, 0.0f) << "the cube stands still in PlayBegin";
    game->StartPlayState();
    // The press is still delivered while time stands, but rolling and stamina both scale with
    // frame time, so neither moves.
    engine.GetTime().timeScale = 0.0f;
    Press(RightCentre, RightFinger);
    Step(60);
    EXPECT_EQ(cube->rollAngle, 0.0f);
    EXPECT_EQ(cube->currStamina, 100.0f) << "paused: the frame time is 0";
}

TEST_F(KZTDCharacterTest, PlayingAllocatesNothingPerFrame) {
    RT_SKIP_WITHOUT_POOLS();
    data->SetPlayCountAllTime(1);  // beginners' halves flash too
    BeginRun();
    // A warm-up before counting starts: one press and a few rolls, so that whatever is allocated
    // on first use is not counted.
    Press(RightCentre, RightFinger);
    Release(RightCentre, RightFinger);
    ASSERT_TRUE(StepRolls(3));

    rt::test::AllocationCounter counter;
    counter.Start();
    // Five rounds of at least four rolls, plus the three of the warm-up, make 23 or more. A cycle
    // takes 20, so the counted frames include turning round at the ends of crossings.
    for (int i = 0; i < 5; ++i) {
        Press(RightCentre, RightFinger);
        Step(20);
        Press(LeftCentre, LeftFinger);
        Step(20);
        Release(LeftCentre, LeftFinger);
        Release(RightCentre, RightFinger);
        ASSERT_TRUE(StepRolls(4));
    }
    counter.Stop();
    EXPECT_GE(cube->cycle, 1) << "crossings ended on the way";
    EXPECT_EQ(counter.Count(), 0);
}

// The speeds are in degrees per second, at the start of a roll, before the tipping curve
// multiplies them.
struct KindCase {
    const char* name;
    KZCharacterType kind;
    rt::MeshShape mesh;
    float run, walk, slow, brake;
};

class CharacterKindTest : public CubeFixture, public ::testing::WithParamInterface<KindCase> {};

// SetTexture alone must switch both mesh and speeds, with no run started. Face and Flag share a
// mesh but not their speeds.
TEST_P(CharacterKindTest, EachKindHasItsMeshAndSpeeds) {
    const KindCase& c = GetParam();
    cube->SetTexture(Frames(1), c.kind);
    const auto* renderer = cube->GetNode()->GetComponent<rt::MeshRenderer>();
    EXPECT_EQ(renderer->shape, c.mesh);
    EXPECT_EQ(cube->runRotSpeed, c.run);
    EXPECT_EQ(cube->walkRotSpeed, c.walk);
    EXPECT_EQ(cube->slowRotSpeed, c.slow);
    EXPECT_EQ(cube->brakeRotSpeed, c.brake);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CharacterKindTest,
    ::testing::Values(KindCase{"Pattern", KZCharacterType::Pattern, rt::MeshShape::Cube, 300, 100, 80, 20},
                      KindCase{"Face", KZCharacterType::Face, rt::MeshShape::FaceCube, 400, 100, 50, 10},
                      KindCase{"Flag", KZCharacterType::Flag, rt::MeshShape::FaceCube, 300, 120, 80, 30}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(KZTDCharacterTest, TheTextureAnimationFollowsTheFrameCount) {
    // Reads the material anew on each call, as the animation swaps the texture on it.
    auto shown = [&] { return cube->sharedMaterial->texture; };

    const auto one = Frames(1);
    cube->SetTexture(one, KZCharacterType::Pattern);
    // Long enough for four changes at the half-second pace, had there been any.
    StepSeconds(2.0);
    EXPECT_EQ(shown(), one[0]) << "one frame: no animation";

    const auto two = Frames(2);
    cube->SetTexture(two, KZCharacterType::Pattern);
    EXPECT_EQ(shown(), two[0]);
    // Stops one frame short of the change, so the next Step pins it to the exact frame. After that
    // the two frames simply alternate.
    StepSeconds(0.5 - FrameSeconds);
    EXPECT_EQ(shown(), two[0]) << "the first change comes after 0.5 s";
    Step();
    EXPECT_EQ(shown(), two[1]);
    StepSeconds(0.5);
    EXPECT_EQ(shown(), two[0]);
    StepSeconds(0.5);
    EXPECT_EQ(shown(), two[1]);

    const auto five = Frames(5);
    // With five frames each change picks one at random. The three scripted values feed the three
    // changes below in order: 3, 3 again, then 1.
    rt::Random::PushScripted(3);
    rt::Random::PushScripted(3);
    rt::Random::PushScripted(1);
    cube->SetTexture(five, KZCharacterType::Face);
    StepSeconds(0.5);
    EXPECT_EQ(shown(), five[3]);
    StepSeconds(0.5);
    EXPECT_EQ(shown(), five[3]) << "a random pick may repeat";
    StepSeconds(0.5);
    EXPECT_EQ(shown(), five[1]);
    // The script belongs to the shared random source, so leftovers would reach into later tests.
    rt::Random::ClearScripted();
}

// The lane is the z position plus 4: -4 gives 0 and 4 gives 8. A car slightly off its line still
// counts for it, as 4.2 does for lane 8.
TEST_F(KZTDCharacterTest, TheLaneOfACarComesFromItsPlaceOnTheRoad) {
    EXPECT_EQ(KZTDCharacter::LaneIndexAt(-4.0f), 0);
    EXPECT_EQ(KZTDCharacter::LaneIndexAt(-1.0f), 3);
    EXPECT_EQ(KZTDCharacter::LaneIndexAt(0.0f), 4);
    EXPECT_EQ(KZTDCharacter::LaneIndexAt(4.2f), 8);
}

TEST_F(KZTDCharacterTest, OnlyACarTouchingTheCubeEndsTheRun) {
    rt::PhysicsWorld physics;
    // The engine keeps a pointer to this local object, so it is removed again at the end, before
    // the object goes out of scope.
    engine.AddModule(&physics);
    BeginRun();
    // A physics step is now about three frames long, which is why the waits below are three frames
    // or more: a shorter one might check before any contact was looked for.
    engine.GetTime().fixedDeltaTime = 0.05f;

    // Boxes start at x = 5, clear of the cube at x = 0, so making one causes no contact until it
    // is moved.
    auto addBox = [&](const char* name, int layer) {
        rt::Node* node = engine.Root().CreateChild(name);
        node->SetLocalPosition({5.0f, 0.5f, -5.0f});
        node->AddComponent<rt::BoxCollider>()->layer = layer;
        return node;
    };
    rt::Node* coin = addBox("Coin", 12);
    coin->SetLocalPosition({0.0f, 0.5f, -5.0f});
    Step(3);
    EXPECT_EQ(game->currGameState, KZGameState::Play) << "anything off the car layer is ignored";

    // On the car layer but still to the side: the layer alone must not end the run.
    rt::Node* car = addBox("Car", 11);
    Step(3);
    EXPECT_EQ(game->currGameState, KZGameState::Play);
    // Uses the cube's present z, since it has been walking in the meantime.
    car->SetLocalPosition({0.0f, 0.5f, cube->GetLocalPosZ()});
    Step(4);
    EXPECT_EQ(game->currGameState, KZGameState::PlayDeadBegin);
    engine.RemoveModule(&physics);
}

// The cube in its user container, which plays the death burst of the side the car came from.
class CarContactTest : public CubeFixture, public ::testing::WithParamInterface<int> {
protected:
    // The cube, both bursts and the shadow are already children of the container when Create runs.
    CarContactTest() {
        engine.AddModule(&physics);
        rt::Node* userNode = engine.Root().CreateChild("User Container");
        cube->GetNode()->SetParent(userNode);
        fromLeft = AddBurst(userNode, "Dead From Left PS");
        fromRight = AddBurst(userNode, "Dead From Right PS");
        userNode->CreateChild("Shadow")->AddComponent<rt::BlobShadow>();
        user = userNode->AddComponent<KZTDUserContainer>();
        user->Create();
        user->FinishStartSplashPanel();
    }
    // Runs before the members and the base fixture are destroyed, so the engine has let go of the
    // physics world by the time it is gone.
    ~CarContactTest() override { engine.RemoveModule(&physics); }

    static KZTDPS* AddBurst(rt::Node* parent, const char* name) {
        rt::Node* node = parent->CreateChild(name);
        // A second is far longer than the few frames watched after the contact, so the burst is
        // still playing when it is checked.
        node->AddComponent<rt::ParticleSystem>()->duration = 1.0f;
        return node->AddComponent<KZTDPS>();
    }

    rt::PhysicsWorld physics;
    KZTDUserContainer* user = nullptr;
    KZTDPS* fromLeft = nullptr;
    KZTDPS* fromRight = nullptr;
};

TEST_P(CarContactTest, ACarPlaysTheBurstOfItsSideAndEndsTheRun) {
    const int lane = GetParam();
    BeginRun();
    // The container has to be told of the start separately, after BeginRun has set up the game and
    // the cube.
    user->StartPlayBeginState();
    // From z = -5, lane 3 at z = -1 is four rolls away and lane 4 at z = 0 is five. Comparing z
    // exactly is fine because each roll ends on a whole lane.
    engine.GetTime().fixedDeltaTime = 0.05f;
    // Walk onto the lane, then a car there touches the cube.
    while (cube->vec3LocalPos.z != static_cast<float>(lane - 4))
        ASSERT_TRUE(StepRolls(1));
    rt::Node* car = engine.Root().CreateChild("Car");
    car->SetLocalPosition({0.0f, 0.5f, static_cast<float>(lane - 4)});
    car->AddComponent<rt::BoxCollider>()->layer = 11;
    Step(4);
    EXPECT_EQ(game->currGameState, KZGameState::PlayDeadBegin);
    // Exactly one burst node may be active: the left one for lanes up to 3, the right one from 4
    // on.
    const bool isLeft2Right = lane <= 3;
    EXPECT_EQ(fromLeft->GetNode()->ActiveSelf(), isLeft2Right) << "lanes 0 to 3 carry cars towards +x";
    EXPECT_EQ(fromRight->GetNode()->ActiveSelf(), !isLeft2Right);
}

// Lanes 3 and 4 lie on either side of the change in direction, where an off-by-one would show.
INSTANTIATE_TEST_SUITE_P(Lanes, CarContactTest, ::testing::Values(3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Lane" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace cube_test
