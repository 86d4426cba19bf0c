// The car pools and the endless waves: pool bookkeeping, the rearmost car of a lane, wave sizes,
// pacing, level draws, the gap test at a lane's entry and the end of a wave.
#include <gtest/gtest.h>

#include <string>

#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "traffic/KZTDCarChangeLane.h"
#include "traffic/TrafficFixture.h"

namespace traffic_test {
namespace {

using KZTDCarContainerTest = TrafficFixture;

TEST_F(KZTDCarContainerTest, PoolsHandOutByLevelAndRefuseUnknownLevels) {
    // Each car goes into the pool of its level when it is made, at index level - 1, so level 1
    // sits in llUnusedCar[0]. GetUnusedCar takes the car out of that pool, which is why a second
    // request for level 3 gets null.
    KZTDCar* one = MakeCar(1);
    KZTDCar* three = MakeCar(3);
    EXPECT_EQ(container->GetUnusedCar(2), nullptr) << "an empty pool";
    EXPECT_EQ(container->GetUnusedCar(0), nullptr);
    EXPECT_EQ(container->GetUnusedCar(7), nullptr);
    EXPECT_EQ(container->GetUnusedCar(3), three);
    EXPECT_EQ(container->GetUnusedCar(3), nullptr) << "taken out of its pool";
    EXPECT_EQ(container->GetUnusedCar(1), one);

    // The capture has to be open before the car is made, because the level message is logged while
    // the car registers. A level outside 1 to 6 leaves the car in none of the pools, so it can't
    // be handed out later.
    rt::LogCapture log;
    KZTDCar* odd = MakeCar(7);
    EXPECT_TRUE(log.Contains(odd->GetNode()->Name() + "'s level is not defined. 7"));
    for (const KZTDCarList& pool : container->llUnusedCar)
        EXPECT_FALSE(pool.Contains(odd));
}

TEST_F(KZTDCarContainerTest, LastSameLineCarIsTheRearmostInTheLanesDirection) {
    EXPECT_EQ(container->GetLastSameLineCar(2), nullptr) << "an empty lane";
    // The rearmost car is shown first and a car further ahead after it, so an answer based only on
    // the order of showing would fail here.
    KZTDCar* back2 = ShowCarAt(MakeCar(), 2, -3.0f);
    ShowCarAt(MakeCar(), 2, 5.0f);
    ShowCarAt(MakeCar(), 3, -8.0f);
    EXPECT_EQ(container->GetLastSameLineCar(2), back2) << "lane 2 drives to +x: the smallest x";
    KZTDCar* back6 = ShowCarAt(MakeCar(), 6, 4.0f);
    ShowCarAt(MakeCar(), 6, -2.0f);
    EXPECT_EQ(container->GetLastSameLineCar(6), back6) << "lane 6 drives to -x: the greatest x";
    // A car moving from lane 5 into lane 6 counts for both lanes.
    auto* changer = ShowCarAt(MakeCar<KZTDCarChangeLane>(), 5, 9.0f);
    // Setting nextLaneIndex by hand puts the car in mid-change without running the change itself.
    // At x = 9 it is behind the car at 4 in lane 6, and it is the only car of lane 5.
    changer->nextLaneIndex = 6;
    EXPECT_EQ(container->GetLastSameLineCar(6), changer);
    EXPECT_EQ(container->GetLastSameLineCar(5), changer);
    // On equal x the newer car wins.
    KZTDCar* newer = ShowCarAt(MakeCar(), 6, 9.0f);
    EXPECT_EQ(container->GetLastSameLineCar(6), newer);
}

TEST_F(KZTDCarContainerTest, WaveSizesGrowByTwoAndByFourIntoWaveThree) {
    // Going home resets the size to 16. Each wave end adds 2, and the beginning of wave 3 adds 2
    // more: 16, 18, then 20 at the end of wave 2, which becomes 22 as wave 3 begins, then 24 and
    // 26.
    infinity->StartHomeBeginState();
    std::vector<int> sizes;
    for (int wave = 1; wave <= 5; ++wave) {
        play->wave = wave;
        infinity->StartPlayWaveBeginMode();
        sizes.push_back(infinity->waveCarCount);
        EXPECT_EQ(infinity->canMoveRight, wave >= 3) << "wave " << wave;
        play->wave = wave + 1;
        infinity->StartPlayWaveEndMode();
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 18, 22, 24, 26}));

    // A continue in wave 3 begins wave 3 again and adds its two cars a second time.
    infinity->StartHomeBeginState();
    play->wave = 1;
    infinity->StartPlayWaveBeginMode();
    play->wave = 2;
    infinity->StartPlayWaveEndMode();
    infinity->StartPlayWaveBeginMode();
    play->wave = 3;
    infinity->StartPlayWaveEndMode();
    infinity->StartPlayWaveBeginMode();
    EXPECT_EQ(infinity->waveCarCount, 22);
    infinity->StartPlayWaveBeginMode();  // after the continue
    EXPECT_EQ(infinity->waveCarCount, 24);
    infinity->StartHomeBeginState();
    EXPECT_EQ(infinity->waveCarCount, 16);
}

TEST_F(KZTDCarContainerTest, WavesComeInGroupsPacedByTheBestScore) {
    // Wave 1: a 1.5 s pause after the 2nd, 5th, 8th, 11th and 14th car.
    infinity->CalcPacing(1, 0);
    infinity->canMoveRight = false;
    std::vector<int> pausesAfter;
    for (int shown = 1; shown <= 16; ++shown) {
        infinity->shownCarCount = shown;
        // Comparing with exactly 1.5 is enough to spot a pause, since with a best score of 0 the
        // ordinary one-way delays stay between 0.6 and 1.2.
        if (infinity->NextDelay() == 1.5f) pausesAfter.push_back(shown);
    }
    EXPECT_EQ(pausesAfter, (std::vector<int>{2, 5, 8, 11, 14}));
    infinity->CalcPacing(9, 0);
    EXPECT_EQ(infinity->maxDelayIndex, 8) << "groups are at most 8 cars long";

    struct PaceCase {
        int64_t best;
        bool twoWay;
        float low;
        float high;
    };
    // The bounds are the random draw plus an extra that shrinks as the best score rises: 0.4 at 0,
    // 0.2 at 200 and nothing from 400 on. One-way draws run from 0.2 to 0.8, two-way draws only to
    // 0.6, so a two-way wave at best 0 gives 0.6 to 1.0.
    const PaceCase cases[] = {{0, false, 0.6f, 1.2f},   {400, false, 0.2f, 0.8f}, {1000, false, 0.2f, 0.8f},
                              {200, false, 0.4f, 1.0f}, {0, true, 0.6f, 1.0f},    {400, true, 0.2f, 0.6f}};
    for (const PaceCase& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.best) + (c.twoWay ? " two-way" : " one-way"));
        infinity->CalcPacing(c.twoWay ? 3 : 1, c.best);
        infinity->canMoveRight = c.twoWay;
        infinity->shownCarCount = 0;  // not at a group's end
        rt::Random::PushScripted(c.twoWay ? 0.2 : 0.2);
        EXPECT_NEAR(infinity->NextDelay(), c.low, 1e-5f);
        rt::Random::PushScripted(c.twoWay ? 0.6 : 0.8);
        EXPECT_NEAR(infinity->NextDelay(), c.high, 1e-5f);
        // The two scripted draws are used up by now, so these delays come from the random
        // generator and must stay inside the same bounds.
        for (int i = 0; i < 50; ++i) {
            const float delay = infinity->NextDelay();
            EXPECT_GE(delay, c.low - 1e-5f);
            EXPECT_LE(delay, c.high + 1e-5f);
        }
    }
}

struct GapCase {
    int lane;
    float otherX;
    bool shown;
};

TEST_F(KZTDCarContainerTest, AnOccupiedEntryPutsTheCarBack) {
    // Cars enter at x = -12 in lane 3 and at 12.6 in lane 5. A car at -4.6 or 5.2 is 7.4 from the
    // entry and blocks it; one at -4.5 is 7.5 away and one at 5.0 is 7.6 away, and both leave
    // room.
    const GapCase cases[] = {{3, -4.6f, false}, {3, -4.5f, true}, {5, 5.2f, false}, {5, 5.0f, true}};
    for (const GapCase& c : cases) {
        SCOPED_TRACE("lane " + std::to_string(c.lane) + " car at " + std::to_string(c.otherX));
        KZTDCar* other = ShowCarAt(MakeCar(), c.lane, c.otherX);
        MakeCar();
        infinity->canMoveRight = true;
        infinity->shownCarCount = 0;
        // With no last lane the scripted lane is used as drawn. Had the previous case left the
        // same lane here, a plain car would move on to the next one.
        infinity->lastShownCarLaneIndex = -1;
        rt::Random::ClearScripted();
        // ShowCar draws the level first and the lane second, so the scripted values must be pushed
        // in that order.
        rt::Random::PushScripted(1);       // level 1
        rt::Random::PushScripted(c.lane);  // the lane
        EXPECT_EQ(infinity->ShowCar(), c.shown);
        EXPECT_EQ(infinity->shownCarCount, c.shown ? 1 : 0);
        EXPECT_EQ(container->llUsingCar.Count(), c.shown ? 2 : 1);
        EXPECT_EQ(container->llUnusedCar[0].Count(), c.shown ? 0 : 1)
            << "a car not shown is back in its pool";
        if (c.shown) {
            EXPECT_EQ(container->llUsingCar.Last()->frontCar, other);
            EXPECT_EQ(infinity->lastShownCarLaneIndex, c.lane);
        }
        // The loop starts again from First() each time, because ReturnUsedCar takes the current
        // car out of the list being walked.
        for (KZTDCar* car = container->llUsingCar.First(); car != nullptr;
             car = container->llUsingCar.First()) {
            container->ReturnUsedCar(car);
            car->Hide();
        }
        // The next case starts with empty pools.
        while (KZTDCar* idle = container->GetUnusedCar(1))
            idle->GetNode()->Destroy();
    }
}

// The new car follows the nearest car ahead in its lane, in both directions.
TEST_F(KZTDCarContainerTest, TheNearestCarAheadBecomesTheFrontCar) {
    // Lane 2 drives towards +x and can only be drawn while both directions are open.
    infinity->canMoveRight = true;
    ShowCarAt(MakeCar(), 2, 6.0f);
    KZTDCar* nearRight = ShowCarAt(MakeCar(), 2, -1.0f);
    ShowCarAt(MakeCar(), 6, -6.0f);
    KZTDCar* nearLeft = ShowCarAt(MakeCar(), 6, 2.0f);
    KZTDCar* a = MakeCar();
    KZTDCar* b = MakeCar();
    rt::Random::PushScripted(1);
    rt::Random::PushScripted(2);
    ASSERT_TRUE(infinity->ShowCar());
    rt::Random::PushScripted(1);
    rt::Random::PushScripted(6);
    ASSERT_TRUE(infinity->ShowCar());
    // Either idle car may leave the pool first, so the check accepts a or b as the follower in
    // each lane.
    EXPECT_EQ(a->frontCar == nearRight || b->frontCar == nearRight, true);
    EXPECT_EQ(a->frontCar == nearLeft || b->frontCar == nearLeft, true);
}

TEST_F(KZTDCarContainerTest, CarLevelsFollowTheWave) {
    struct LevelCase {
        int wave;
        int lastLevel;
        int maxLevel;
    };
    // The top level depends on the wave and on the level shown just before. In wave 4 it is 4
    // after a level 2 but only 2 after a level 3; in wave 6 it is 6 after a level 3 and 3 after a
    // level 4.
    const LevelCase cases[] = {{1, -1, 1}, {2, -1, 2}, {3, 3, 3}, {4, 2, 4}, {4, 3, 2},
                               {5, 3, 2},  {6, 3, 6},  {6, 4, 3}, {9, 5, 3}, {9, 1, 6}};
    for (int level = 1; level <= 6; ++level)
        for (int copies = 0; copies < 3; ++copies)
            MakeCar(level);
    game->currGameState = KZGameState::Home;  // so that returning the 16th car ends no wave
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave) + " after level " + std::to_string(c.lastLevel));
        play->wave = c.wave;
        int highest = 0;
        // Many rounds are needed because the levels are drawn at random: the equality below
        // demands both that the top level turns up and that nothing higher does.
        for (int i = 0; i < 200; ++i) {
            // ShowCar overwrites the last level and lane, so both are set again in each round;
            // otherwise later rounds would test a different case.
            infinity->lastShownCarLevel = c.lastLevel;
            infinity->lastShownCarLaneIndex = -1;
            infinity->canMoveRight = true;
            const int before = infinity->shownCarCount;
            if (!infinity->ShowCar()) continue;
            ASSERT_EQ(infinity->shownCarCount, before + 1);
            highest = std::max(highest, infinity->lastShownCarLevel);
            KZTDCar* car = container->llUsingCar.Last();
            // Returning the car at once keeps the road empty and the pools stocked, so neither the
            // gap test nor a used-up level distorts the next draw.
            container->ReturnUsedCar(car);
            car->Hide();
        }
        EXPECT_EQ(highest, c.maxLevel);
    }
}

// A whole wave on the road: the first play's 4 s wait, the cars, and the end of the wave only
// once the last car has left the road.
TEST_F(KZTDCarContainerTest, AWaveEndsWhenItsLastCarHasLeftTheRoad) {
    // Wave 1 draws only level 1, and 20 cars are more than its 16, so the pool can't run dry even
    // if no car has come back yet.
    for (int i = 0; i < 20; ++i)
        MakeCar(1);
    infinity->StartHomeBeginState();
    play->wave = 1;
    infinity->StartPlayWaveBeginMode();  // no data manager: not the very first play
    Step();
    EXPECT_EQ(infinity->shownCarCount, 1) << "the first car at once";
    // Sixteen cars have 15 delays between them: five pauses of 1.5 s and ten of at most 1.2 s,
    // about 19.5 s in all. The 60 s limit leaves room for entries that are blocked for a while.
    const int allShown = RunUntil(60 * 60, [&] { return infinity->shownCarCount == 16; });
    ASSERT_GE(allShown, 0);
    EXPECT_EQ(play->wave, 1) << "all shown, not yet all gone";
    EXPECT_GT(container->llUsingCar.Count(), 0);
    // A car at 4 units/s needs about 5.8 s from 12.6 to -10.5, so 30 s is ample for the last one
    // to leave.
    const int ended = RunUntil(60 * 30, [&] { return play->wave == 2; });
    ASSERT_GE(ended, 0) << "the wave never ended";
    EXPECT_TRUE(container->llUsingCar.Empty());
    EXPECT_EQ(container->llUnusedCar[0].Count(), 20);
    EXPECT_EQ(infinity->waveCarCount, 18);
}

TEST_F(KZTDCarContainerTest, NoWaveEndWhileTheCubeIsDead) {
    MakeCar(1);
    infinity->StartHomeBeginState();
    // This has to come after StartHomeBeginState, which sets the size back to 16. With a size of 1
    // the single car is the whole wave, so its departure would end the wave if the cube were
    // alive.
    infinity->waveCarCount = 1;
    play->wave = 1;
    infinity->StartPlayWaveBeginMode();
    Step();
    ASSERT_EQ(infinity->shownCarCount, 1);
    // Cars keep driving in PlayDeadBegin, so the road still empties and the case that normally
    // ends a wave is really reached.
    game->currGameState = KZGameState::PlayDeadBegin;
    infinity->StartPlayDeadBeginState();
    RunUntil(60 * 10, [&] { return container->llUsingCar.Empty(); });
    EXPECT_TRUE(container->llUsingCar.Empty());
    EXPECT_EQ(play->wave, 1);
}

TEST_F(KZTDCarContainerTest, ResultEndClearsTheRoad) {
    KZTDCar* a = ShowCarAt(MakeCar(1), 5, 0.0f);
    KZTDCar* b = ShowCarAt(MakeCar(2), 2, 0.0f);
    // Both cars are in mid-road, so they are cleared by the state change and not by reaching the
    // end. Each goes back to the pool of its own level.
    container->StartResultEndState();
    EXPECT_TRUE(container->llUsingCar.Empty());
    EXPECT_FALSE(a->GetNode()->ActiveSelf());
    EXPECT_FALSE(b->GetNode()->ActiveSelf());
    EXPECT_TRUE(container->llUnusedCar[0].Contains(a));
    EXPECT_TRUE(container->llUnusedCar[1].Contains(b));
    // The container switches its own node off as well, and StartPlayBeginState has to switch it on
    // again for the next play.
    EXPECT_FALSE(container->GetNode()->ActiveSelf());
    container->StartPlayBeginState();
    EXPECT_TRUE(container->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace traffic_test
