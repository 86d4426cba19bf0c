// Play frames of the world's own parts touch no heap: prints from the ring, death bursts, the
// traffic light's cycle with its glow, the camera's moves.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "support/AllocationCounter.h"

namespace world_test {
namespace {

class WorldAllocationTest : public WorldFixture {};

TEST_F(WorldAllocationTest, PrintsLightAndCameraAllocateNothingInPlay) {
#if defined(RT_NO_POOLS) && RT_NO_POOLS
    GTEST_SKIP() << "pooling is off in this build";
#endif
    Build();
    world->FinishStartSplashPanel();
    // One full round first: every routine frame, tween slot and particle store gets used once.
    auto playRound = [&] {
        camera->StartPlayBeginState();
        bg->StartPlayBeginState();
        for (int roll = 0; roll < 14; ++roll) {
            user->ShowFootstepPS(roll < 10, {0.0f, 0.5f, -4.0f + static_cast<float>(roll % 10)});
            StepSeconds(0.25);
        }
        bg->StartPlayWaveBeginMode();
        camera->ChangePOVForBothDirection();
        user->PlayDeadEffect(true);
        user->PlayDeadEffect(false);
        StepSeconds(2.0);
        bg->StartPlayWaveEndMode();
        StepSeconds(3.5);
    };
    playRound();
    rt::test::AllocationCounter counter;
    counter.Start();
    playRound();
    counter.Stop();
    EXPECT_EQ(counter.Count(), 0) << counter.Bytes() << " bytes";
}

}  // namespace
}  // namespace world_test
