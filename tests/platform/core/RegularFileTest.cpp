// The one door to the game's files: every way of opening, against whatever may have been put in
// a file's place (a named pipe, links that lead elsewhere, a folder, a device). Each open returns
// at once; writes never go through a link, and a link's target is never made or changed.
#include "platform/core/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/TempDirectory.h"
#include "platform/core/ReadWholeFile.h"

namespace {

namespace fs = std::filesystem;
using rt::FileAccess;

// What stands at the path before the open. Both link kinds point at outside.txt in the same
// directory and differ in whether that target exists.
enum class Planted { File, NamedPipe, DanglingLink, LinkToFile, Folder };

// One row of the table below. The name becomes the end of the generated test's name, so it must be
// unique in the table and hold only letters, digits or underscores.
struct PlantedCase {
    const char* name;
    Planted planted;
    FileAccess access;
    const char* refusal;  // empty: opens
};

// Reads through std::ifstream instead of the class under test, so a check of the contents does not
// lean on the code it checks. It follows links, and a missing file gives an empty text.
std::string RegularFileText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class RegularFileTest : public ::testing::TestWithParam<PlantedCase> {};

// The reason is compared as a piece of the text, so a row can name just the telling part, such as
// "exists".
TEST_P(RegularFileTest, OpensOnlyARegularFileAndWritesThroughNoLink) {
    const PlantedCase& c = GetParam();
    TempDirectory dir;
    const fs::path path = fs::path(dir.Path()) / "Analytics.jsonl";
    const fs::path outside = fs::path(dir.Path()) / "outside.txt";
    switch (c.planted) {
        case Planted::File:
            std::ofstream(path) << "kept";
            break;
        case Planted::NamedPipe:
            // Nobody holds the other end of the pipe, so a plain blocking open for reading would
            // wait forever: a fault here shows as a hanging test, not as a failed check.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Planted::DanglingLink:
            fs::create_symlink(outside, path);
            break;
        case Planted::LinkToFile:
            std::ofstream(outside) << "kept";
            fs::create_symlink(outside, path);
            break;
        case Planted::Folder:
            fs::create_directory(path);
            break;
    }
    rt::RegularFile file;
    std::string why;
    const bool opened = file.Open(path.string(), c.access, why);
    if (c.refusal[0] == '\0') {
        EXPECT_TRUE(opened) << why;
        EXPECT_TRUE(file.IsOpen());
    } else {
        EXPECT_FALSE(opened);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    }
    // Checked after a refusal too: an open that creates files and follows links could make
    // outside.txt first and be turned down only afterwards.
    if (c.planted == Planted::DanglingLink) EXPECT_FALSE(fs::exists(outside)) << "the link's target was made";
    if (c.planted == Planted::LinkToFile) EXPECT_EQ(RegularFileText(outside), "kept");
    // Of the rows expected to open, only AppendFile and ReplaceFile come here. Append keeps the
    // old text, so "kept" becomes "keptline"; Replace starts empty and leaves "line". The file is
    // closed before it is read back, so the check sees the finished contents.
    if (opened && c.access != FileAccess::Read) {
        EXPECT_TRUE(file.WriteAll("line\n", why)) << why;
        EXPECT_TRUE(file.Close(why)) << why;
        EXPECT_EQ(RegularFileText(path), c.access == FileAccess::Append ? "keptline\n" : "line\n");
    }
}

constexpr const char* OpensFine = "";
constexpr const char* RefusedPipe = "it is a named pipe, not a file";
constexpr const char* RefusedLink = "it is a link, and the game writes through none";
constexpr const char* RefusedFolder = "it is a folder, not a file";

// Reading may go through a link, so ReadLinkToFile opens, and ReadDanglingLink fails with the
// system's own message for the missing target. The writing rows get the link refusal whether or
// not the target exists.
INSTANTIATE_TEST_SUITE_P(
    Planted, RegularFileTest,
    ::testing::Values(
        PlantedCase{"ReadFile", Planted::File, FileAccess::Read, OpensFine},
        PlantedCase{"AppendFile", Planted::File, FileAccess::Append, OpensFine},
        PlantedCase{"ReplaceFile", Planted::File, FileAccess::Replace, OpensFine},
        PlantedCase{"CreateNewOverFile", Planted::File, FileAccess::CreateNew, "exists"},
        PlantedCase{"ReadPipe", Planted::NamedPipe, FileAccess::Read, RefusedPipe},
        PlantedCase{"AppendPipe", Planted::NamedPipe, FileAccess::Append, RefusedPipe},
        PlantedCase{"ReplacePipe", Planted::NamedPipe, FileAccess::Replace, RefusedPipe},
        PlantedCase{"ReadWritePipe", Planted::NamedPipe, FileAccess::ReadWrite, RefusedPipe},
        PlantedCase{"ReadDanglingLink", Planted::DanglingLink, FileAccess::Read, "No such file"},
        PlantedCase{"AppendDanglingLink", Planted::DanglingLink, FileAccess::Append, RefusedLink},
        PlantedCase{"ReplaceDanglingLink", Planted::DanglingLink, FileAccess::Replace, RefusedLink},
        PlantedCase{"CreateNewDanglingLink", Planted::DanglingLink, FileAccess::CreateNew, RefusedLink},
        PlantedCase{"ReadWriteDanglingLink", Planted::DanglingLink, FileAccess::ReadWrite, RefusedLink},
        PlantedCase{"ReadLinkToFile", Planted::LinkToFile, FileAccess::Read, OpensFine},
        PlantedCase{"AppendLinkToFile", Planted::LinkToFile, FileAccess::Append, RefusedLink},
        PlantedCase{"ReplaceLinkToFile", Planted::LinkToFile, FileAccess::Replace, RefusedLink},
        PlantedCase{"ReadFolder", Planted::Folder, FileAccess::Read, RefusedFolder},
        PlantedCase{"AppendFolder", Planted::Folder, FileAccess::Append, RefusedFolder}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.name); });

// A named pipe and a device are refused, not read from (a settings
// file pointed at a pipe held the start for good); a file larger than the limit is refused too.
TEST(ReadWholeFileTest, RefusesWhatIsNotARegularFileAndWhatIsTooLarge) {
    TempDirectory dir;
    const std::string pipe = dir.File("settings.json");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string text, why;
    EXPECT_FALSE(rt::ReadWholeFile(pipe, 1024, text, why));
    EXPECT_EQ(why, "it is a named pipe, not a file");
    // This device never runs out of bytes, so a reader that went on to the end of its input would
    // not come back.
    EXPECT_FALSE(rt::ReadWholeFile("/dev/zero", 1024, text, why));
    EXPECT_EQ(why, "it is a device, not a file");
    // 2048 bytes are over the limit of 1024, which the reason prints as 1 KB, and within the limit
    // of 4096, where the whole text comes back.
    std::ofstream(dir.File("big.json")) << std::string(2048, ' ');
    EXPECT_FALSE(rt::ReadWholeFile(dir.File("big.json"), 1024, text, why));
    EXPECT_EQ(why, "it is larger than 1 KB");
    EXPECT_TRUE(rt::ReadWholeFile(dir.File("big.json"), 4096, text, why)) << why;
    EXPECT_EQ(text.size(), 2048u);
}

}  // namespace
