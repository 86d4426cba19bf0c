// Files of the game with something planted in their place: the analytics file as a link or a
// named pipe, a share's text or picture name as a link leading out of the pictures folder, a
// store or its journal as a named pipe. Nothing is written through the link or waits on the
// pipe, and the game goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/services/EmbeddedLocalNotificationService.h"
#include "platform/services/JsonLinesAnalyticsService.h"
#include "platform/services/LocalShareService.h"
#include "platform/services/OpenUrl.h"
#include "platform/storage/SqliteDatabase.h"

namespace {

namespace fs = std::filesystem;

std::string PlantedFileText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The analytics file as a link to a file elsewhere was written through; as a named pipe it
// held the game (with nobody reading) or fed whoever read it.
TEST(PlantedFileTest, AnalyticsAreNeverWrittenThroughALinkOrIntoAPipe) {
    TempDirectory dir;
    const fs::path file = dir.File(rt::JsonLinesAnalyticsService::FileName);
    const fs::path outside = dir.File("outside.txt");
    std::ofstream(outside) << "mine\n";
    fs::create_symlink(outside, file);
    {
        rt::LogCapture log;
        rt::JsonLinesAnalyticsService analytics(dir.Path());
        analytics.LogEvent("Share", {{"ShareType", std::string("Native")}});
        EXPECT_EQ(PlantedFileText(outside), "mine\n");
        EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "it is a link")) << "said once, clearly";
    }
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Somebody reads the pipe, so that an open that would write into it does not wait.
    const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    rt::LogCapture log;
    rt::JsonLinesAnalyticsService analytics(dir.Path());
    analytics.LogEvent("Share", {{"ShareType", std::string("Native")}});
    char got[64];
    EXPECT_LE(::read(reader, got, sizeof got), 0) << "an event went into the pipe";
    ::close(reader);
    EXPECT_TRUE(log.Contains(rt::LogLevel::Warning, "it is a named pipe, not a file"));
}

// A dangling "share-0001-sheet.txt" link made the share create its target outside the pictures
// folder. Now a link keeps its number like any file there: the share goes to the next number.
// A link under the picture's temporary name is refused, not followed.
TEST(PlantedFileTest, ASharesFilesAreNeverWrittenThroughALink) {
    TempDirectory dir;
    rt::OpenUrlRecorder opened;
    const fs::path pictures = dir.File("pictures");
    fs::create_directories(pictures);
    const fs::path outsideText = dir.File("outside.txt");
    fs::create_symlink(outsideText, pictures / "share-0001-sheet.txt");
    rt::ShareContent content;
    content.text = "My cube";
    content.image = rt::Image(2, 2);

    rt::LocalShareService service(pictures.string());
    service.Share(rt::ShareTarget::Sheet, content, 0.0f, 0.0f, nullptr);
    EXPECT_FALSE(fs::exists(outsideText));
    EXPECT_EQ(PlantedFileText(pictures / "share-0002-sheet.txt"), "My cube\n");
    EXPECT_TRUE(fs::exists(pictures / "share-0002-sheet.png"));

    const fs::path outsidePicture = dir.File("outside.png");
    fs::create_symlink(outsidePicture, pictures / "share-0003-sheet.png.part");
    rt::LogCapture log;
    service.Share(rt::ShareTarget::Sheet, content, 0.0f, 0.0f, nullptr);
    EXPECT_FALSE(fs::exists(outsidePicture));
    EXPECT_FALSE(fs::exists(pictures / "share-0003-sheet.png"));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "it is a link"));
}

// A named pipe in place of a store or of its journal held the start for good (SQLite waits on
// it). The store is now kept in memory with one clear line, as for any file it cannot use; a
// link in a journal's place gets the same clear line and is not followed.
TEST(PlantedFileTest, AStoreOrJournalThatIsAPipeOrALinkIsNotUsed) {
    struct Case {
        const char* suffix;
        bool link;
        const char* said;
    };
    for (const Case& c : {Case{"", false, "it is a named pipe, not a file"},
                          Case{"-wal", false, "it is a named pipe, not a file"},
                          Case{"-journal", false, "it is a named pipe, not a file"},
                          Case{"-wal", true, "it is a link, and the game writes through none"}}) {
        TempDirectory dir;
        const std::string file = dir.File(rt::EmbeddedLocalNotificationService::FileName);
        const std::string outside = dir.File("outside");
        if (c.link) {
            fs::create_symlink(outside, file + c.suffix);
        } else {
            ASSERT_EQ(::mkfifo((file + c.suffix).c_str(), 0600), 0);
        }
        rt::LogCapture log;
        rt::SqliteDatabase db;
        EXPECT_EQ(
            db.Open(file, rt::EmbeddedLocalNotificationService::Schema(), rt::SqliteDurability::EveryCommit),
            rt::SqliteDatabase::OpenOutcome::InMemory)
            << c.suffix;
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, c.said)) << c.suffix;
        EXPECT_TRUE(db.Exec("INSERT INTO issued DEFAULT VALUES")) << "the session goes on in memory";
        EXPECT_FALSE(fs::exists(outside)) << c.suffix;
    }
}

}  // namespace
