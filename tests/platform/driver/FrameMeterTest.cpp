// The frame meter the bot's report reads: every frame the driver steps is measured, and only
// what happens inside the frame step counts.
#include "platform/driver/FrameMeter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/driver/Driver.h"
#include "support/EngineFixture.h"

namespace {

// Allocates once in every update: one allocation per frame.
class Allocator : public rt::Behaviour {
public:
    void Update() override { kept.push_back(std::make_unique<int>(1)); }
    std::vector<std::unique_ptr<int>> kept;
};

class FrameMeterTest : public rt::test::EngineFixture {};

// A frame stepped by any command (frames, wait) is measured once; the caller's own allocations
// between the frames never count.
TEST_F(FrameMeterTest, MeasuresEveryDriverFrameAndOnlyItsAllocations) {
    Make<Allocator>()->kept.reserve(100);
    rt::Driver driver(engine);
    rt::FrameMeter meter;
    std::vector<int64_t> perFrame;
    meter.SetFrameListener([&](double, int64_t allocations) { perFrame.push_back(allocations); });
    perFrame.reserve(100);
    driver.SetStepObserver(&meter);

    driver.Execute("frames 3");
    driver.Execute("wait 0.1");  // 6 frames of 1/60 s
    driver.SetStepObserver(nullptr);
    driver.Execute("frames 2");  // not observed any more

    EXPECT_EQ(meter.Frames(), 9);
    ASSERT_EQ(perFrame.size(), 9u);
    for (int64_t allocations : perFrame)
        EXPECT_EQ(allocations, 1) << "the driver's parsing and replies lie outside the frames";
    EXPECT_GT(meter.PercentileMs(50.0), 0.0);
    EXPECT_LE(meter.PercentileMs(50.0), meter.PercentileMs(99.0));
}

TEST(FrameMeter, PercentilesAreWithinABinOfTheTruth) {
    rt::FrameMeter meter;
    EXPECT_EQ(meter.PercentileMs(50.0), 0.0) << "no frames, no time";
    for (int ms = 1; ms <= 100; ++ms)
        meter.Record(ms);
    EXPECT_NEAR(meter.PercentileMs(50.0), 50.0, 50.0 * 0.02);
    EXPECT_NEAR(meter.PercentileMs(99.0), 99.0, 99.0 * 0.02);
    EXPECT_NEAR(meter.PercentileMs(100.0), 100.0, 100.0 * 0.02);
    meter.Record(0.0);  // faster than the clock can tell
    meter.Record(1e9);  // beyond the histogram: kept in its last bin
    EXPECT_EQ(meter.Frames(), 102);
    EXPECT_GT(meter.PercentileMs(100.0), 1e5);
}

}  // namespace
