// Copies of the game started together on a data folder that does not exist yet: exactly one of
// them gets the folder, whichever makes it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/storage/DataDirectoryLock.h"

namespace {

struct Starts {
    int running = 0;   // went on to open the stores
    int unlocked = 0;  // of those, without holding the lock
};

// Starts `copies` processes that wait at one gate, then all take the lock of `folder` at once and
// hold what they got until every one has answered.
Starts StartTogether(const std::string& folder, int copies) {
    Starts starts;
    int gate[2], answers[2], release[2];
    if (::pipe(gate) != 0 || ::pipe(answers) != 0 || ::pipe(release) != 0) return {-1, -1};
    std::vector<pid_t> children;
    for (int i = 0; i < copies; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(gate[1]);
            ::close(answers[0]);
            ::close(release[1]);
            char byte = 0;
            (void)::read(gate[0], &byte, 1);  // returns when the parent closes the gate's end
            rt::DataDirectoryLock lock;
            std::string error;
            const bool runs = lock.Acquire(folder, error);
            const char got = !runs ? 'n' : lock.IsHeld() ? 'y' : 'u';
            (void)::write(answers[1], &got, 1);
            (void)::read(release[0], &byte, 1);
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(answers[1]);
    ::close(release[0]);
    ::close(gate[1]);  // all go
    for (int i = 0; i < copies; ++i) {
        char got = 'n';
        if (::read(answers[0], &got, 1) != 1) continue;
        starts.running += got != 'n' ? 1 : 0;
        starts.unlocked += got == 'u' ? 1 : 0;
    }
    ::close(release[1]);
    ::close(answers[0]);
    for (const pid_t child : children)
        ::waitpid(child, nullptr, 0);
    return starts;
}

TEST(DataFolderLockRace, ExactlyOneOfManyCopiesStartedTogetherOnAFreshFolderRuns) {
    TempDirectory temp;
    for (int round = 0; round < 40; ++round) {
        const std::string folder = temp.File("round-" + std::to_string(round) + "/a/b/road-trot");
        const Starts starts = StartTogether(folder, 12);
        ASSERT_EQ(starts.running, 1) << "round " << round;
        ASSERT_EQ(starts.unlocked, 0) << "round " << round;
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + rt::DataDirectoryLock::FileName));
    }
}

}  // namespace
