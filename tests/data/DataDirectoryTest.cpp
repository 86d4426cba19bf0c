// Where the player's files go, and the calendar clock the save data counts dates with.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "TempDirectory.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied into a string
    // before the change, because the pointer from getenv may go stale once setenv or unsetenv
    // runs.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Kept as a pointer, not copied: the name must outlive the guard, as the string literals used
    // here do.
    const char* name_;
    // Empty when the variable was not set at all, which differs from set to an empty string: the
    // destructor then removes it again.
    std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsTheXdgRules) {
    // Holds for the whole test, while each inner block swaps XDG_DATA_HOME and restores it on
    // leaving, so no case leaks into the next.
    ScopedEnv home("HOME", "/home/trotter");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(rt::DataDirectory::Default(), "/srv/data/road-trot");
        EXPECT_EQ(rt::DataDirectory::DefaultCloud(), "/srv/data/road-trot-cloud");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(rt::DataDirectory::Default(), "/home/trotter/.local/share/road-trot");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(rt::DataDirectory::Default(), "/home/trotter/.local/share/road-trot");
    }
    EXPECT_EQ(rt::DataDirectory::Resolve("/tmp/profile-2"), "/tmp/profile-2");
    // XDG_DATA_HOME is back to whatever the machine had, so the expected folder is asked for
    // rather than spelled out.
    EXPECT_EQ(rt::DataDirectory::Resolve(""), rt::DataDirectory::Default());
}

TEST(DataDirectory, EnsureMakesMissingFoldersAndRefusesAFile) {
    TempDirectory temp;
    const std::string nested = temp.File("a/b/road-trot");
    EXPECT_TRUE(rt::DataDirectory::Ensure(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(rt::DataDirectory::Ensure(nested));

    // The temporary stream closes at the end of the statement, so the file is on disk before
    // Ensure meets it.
    std::ofstream(temp.File("plain-file")) << "x";
    rt::LogCapture log;
    EXPECT_FALSE(rt::DataDirectory::Ensure(temp.File("plain-file")));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "plain-file"));

    // Tried again every few seconds while it fails (a full disk): said once, and once more
    // when the folder is made.
    EXPECT_FALSE(rt::DataDirectory::Ensure(temp.File("plain-file")));
    EXPECT_FALSE(rt::DataDirectory::Ensure(temp.File("plain-file")));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1);
    std::filesystem::remove(temp.File("plain-file"));
    EXPECT_TRUE(rt::DataDirectory::Ensure(temp.File("plain-file")));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Info, "\"" + temp.File("plain-file") + "\" is there now"));
    std::ofstream(temp.File("other-file")) << "x";
    EXPECT_FALSE(rt::DataDirectory::Ensure(temp.File("other-file")));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 2) << "another folder's trouble is its own";
}

TEST(LocalClock, CountsTicksFromTheFirstDayOfYearOne) {
    EXPECT_EQ(rt::LocalClock::TicksFromLocalDate(1, 1, 1), 0);
    EXPECT_EQ(rt::LocalClock::TicksFromLocalDate(1970, 1, 1), rt::LocalClock::UnixEpochTicks);
    // Known values of the same unit elsewhere: 2024-01-01 and 2000-02-29 12:00.
    EXPECT_EQ(rt::LocalClock::TicksFromLocalDate(2024, 1, 1), 638396640000000000LL);
    // A tick is 100 ns, so a day is 864,000,000,000 ticks; this is 730178 whole days plus the half
    // day to noon.
    EXPECT_EQ(rt::LocalClock::TicksFromLocalDate(2000, 2, 29, 12), 630874224000000000LL);
    const int64_t now = rt::LocalClock::System().NowTicks();
    EXPECT_GT(now, rt::LocalClock::TicksFromLocalDate(2024, 1, 1));
    EXPECT_LT(now, rt::LocalClock::TicksFromLocalDate(2200, 1, 1));
}

// A clock set to year 29406 (past the ticks' end in 29228) or before year 1 reads as the end,
// not as a wrapped, negative date.
TEST(LocalClock, AClockBeyondTheTicksRangeStopsAtItsEnd) {
    using rt::LocalClock;
    const int64_t end = LocalClock::TicksFromLocalSeconds(std::numeric_limits<int64_t>::max(), 999'999'999);
    // Pins the end near the top of the range; the equalities below would also hold for a wrong
    // common value such as 0.
    EXPECT_GT(end, LocalClock::TicksFromLocalDate(29228, 1, 1));
    EXPECT_EQ(LocalClock::TicksFromLocalDate(29406, 6, 1), end);
    // At ten million ticks a second this is 8.658e18, which still fits 64 bits; adding the epoch's
    // 0.621e18 passes the maximum of about 9.223e18, so the sum needs the limit too.
    EXPECT_EQ(LocalClock::TicksFromLocalSeconds(865'800'000'000LL, 0), end);  // in year 29406
    EXPECT_EQ(LocalClock::TicksFromLocalSeconds(std::numeric_limits<int64_t>::min(), 0), 0);
    EXPECT_EQ(LocalClock::TicksFromLocalDate(0, 1, 1), 0);
    EXPECT_EQ(LocalClock::TicksFromLocalSeconds(0, 500), LocalClock::UnixEpochTicks + 5);
}

}  // namespace
