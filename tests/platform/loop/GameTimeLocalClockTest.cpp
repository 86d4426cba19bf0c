// The calendar of automation runs: the dates --clock and the driver's `clock set` take (and the
// impossible ones they refuse), the form they print, and a clock that moves with the game's
// unscaled time and the driver's jumps.
#include "platform/loop/GameTimeLocalClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"

namespace {

using rt::GameTimeLocalClock;
using rt::LocalClock;

// The expected ticks come from the numbers beside each text, so the parser is held against
// TicksFromLocalDate and not against itself. Parts the text leaves out count as zero: a bare date
// is midnight.
TEST(GameTimeLocalClock, ReadsTheThreeFormsOfADate) {
    struct Case {
        const char* text;
        int year, month, day, hour, minute, second;
    };
    // 29 February is there twice: 2028 divides by 4, and 2000 is a leap year because it divides by
    // 400.
    for (const Case& c :
         {Case{"2027-01-02", 2027, 1, 2, 0, 0, 0}, Case{"2027-01-02T09:30", 2027, 1, 2, 9, 30, 0},
          Case{"2027-12-31T23:59:59", 2027, 12, 31, 23, 59, 59},
          Case{"2028-02-29T12:00", 2028, 2, 29, 12, 0, 0}, Case{"2000-02-29", 2000, 2, 29, 0, 0, 0},
          Case{"0001-01-01", 1, 1, 1, 0, 0, 0}}) {
        int64_t ticks = -1;
        ASSERT_TRUE(GameTimeLocalClock::ParseLocalDate(c.text, ticks)) << c.text;
        EXPECT_EQ(ticks, LocalClock::TicksFromLocalDate(c.year, c.month, c.day, c.hour, c.minute, c.second))
            << c.text;
    }
}

// A date that does not exist must never quietly become another one.
TEST(GameTimeLocalClock, RefusesWhatIsNoDate) {
    // The whole text must fit the form: a single digit, a space for the T, or a trailing Z or x
    // refuses it. Ranges follow the calendar: 1900 divides by 100 but not by 400, so it has no 29
    // February, and 24:00 is not taken as the next midnight.
    for (const char* text : {"",
                             "2027",
                             "2027-1-2",
                             "2027-01-2",
                             "2027/01/02",
                             "2027-13-01",
                             "2027-00-10",
                             "2027-01-00",
                             "2027-01-32",
                             "2027-02-29",
                             "1900-02-29",
                             "2027-04-31",
                             "0000-01-01",
                             "2027-01-02T24:00",
                             "2027-01-02T09:60",
                             "2027-01-02T09:30:60",
                             "2027-01-02T9:30",
                             "2027-01-02 09:30",
                             "2027-01-02T09:30:1",
                             "2027-01-02T09:30:15Z",
                             "-027-01-02",
                             "2027-01-02x"}) {
        // A marker: a refused text must leave the caller's value as it was.
        int64_t ticks = 7;
        EXPECT_FALSE(GameTimeLocalClock::ParseLocalDate(text, ticks)) << text;
        EXPECT_EQ(ticks, 7) << text;
    }
}

TEST(GameTimeLocalClock, PrintsWhatItReads) {
    // The dates around 1970 stand on both sides of the Unix epoch, where a count from it changes
    // sign; 0001 and 9999 are the first and last years that four digits can write.
    for (const char* text : {"2027-01-02T09:30:15", "2028-02-29T00:00:00", "1969-12-31T23:59:59",
                             "1970-01-01T00:00:00", "0001-01-01T00:00:00", "9999-12-31T23:59:59"}) {
        int64_t ticks = 0;
        ASSERT_TRUE(GameTimeLocalClock::ParseLocalDate(text, ticks)) << text;
        EXPECT_EQ(GameTimeLocalClock::FormatLocalDate(ticks), text);
    }
    // Part of a second is cut, never rounded into the next second (or day).
    int64_t ticks = 0;
    ASSERT_TRUE(GameTimeLocalClock::ParseLocalDate("2027-01-02T23:59:59", ticks));
    // One tick short of midnight: rounding would print 2027-01-03T00:00:00.
    EXPECT_EQ(GameTimeLocalClock::FormatLocalDate(ticks + LocalClock::TicksPerSecond - 1),
              "2027-01-02T23:59:59");
}

TEST(GameTimeLocalClock, MovesWithTheGamesUnscaledTimeAndTheDriversJumps) {
    const int64_t start = LocalClock::TicksFromLocalDate(2027, 1, 4, 23, 59, 0);
    GameTimeLocalClock clock(start);
    EXPECT_EQ(clock.NowTicks(), start) << "before it follows an engine it stands at its start";
    rt::Engine engine(std::make_unique<rt::HeadlessBackend>());
    clock.Follow(&engine);
    engine.GetTime().timeScale = 0.0f;  // paused: the calendar still moves, as a wall clock does
    for (int i = 0; i < 120; ++i)
        engine.Step();
    // 120 steps of about 1/60 s. With the time scale at 0 the game's scaled time gains nothing, so
    // a clock that followed it would still stand at its start.
    const double seconds = engine.GetTime().unscaledTime;
    EXPECT_NEAR(seconds, 2.0, 0.02);
    EXPECT_NEAR(static_cast<double>(clock.NowTicks() - start) / LocalClock::TicksPerSecond, seconds, 1e-6);

    clock.AdvanceSeconds(60.0);
    // 23:59:00 plus the 2 seconds run and the jump of 60 is 00:00:02 on the next day. The jump
    // back then takes off two whole days and keeps the time of day.
    EXPECT_EQ(GameTimeLocalClock::FormatLocalDate(clock.NowTicks()), "2027-01-05T00:00:02");
    clock.AdvanceSeconds(-2.0 * 86'400);
    EXPECT_EQ(GameTimeLocalClock::FormatLocalDate(clock.NowTicks()), "2027-01-03T00:00:02");
    int64_t set = 0;
    ASSERT_TRUE(GameTimeLocalClock::ParseLocalDate("2027-03-01T08:00", set));
    clock.SetNow(set);
    EXPECT_EQ(clock.NowTicks(), set);
    // 90 steps are 1.5 seconds, and the half is cut in print. SetNow has to count from the present
    // moment: the 2 seconds run and the jumps made before it must not be added again.
    for (int i = 0; i < 90; ++i)
        engine.Step();
    EXPECT_EQ(GameTimeLocalClock::FormatLocalDate(clock.NowTicks()), "2027-03-01T08:00:01")
        << "after a set it runs on from there";
}

}  // namespace
