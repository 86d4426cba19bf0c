// The real road-trot binary taking pictures, headless and in a window on SDL's offscreen driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/PngFile.h"
#include "support/ShellCommand.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

using Outcome = rt::test::ShellOutcome;

// Runs `input | road-trot arguments`, stdout and stderr together.
Outcome RunGame(const std::string& environment, const std::string& arguments, const std::string& input) {
    return rt::test::RunShell("printf '" + input + "' | " + environment + " '" + RT_GAME_BINARY + "' " +
                              arguments);
}

class GameShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("rt-game-shot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(GameShotTest, HeadlessDemoShotIsAPhoneSizedPicture) {
    const std::string file = (folder / "demo.png").string();
    const Outcome r = RunGame("", "--headless --demo --drive", "frames 10\\nshot " + file + "\\nquit\\n");
    if (r.out.find("no picture can be rendered") != std::string::npos)
        GTEST_SKIP() << "no GL context: " << r.out;
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("{\"ok\":true,\"file\":\"" + file + "\"}"), std::string::npos) << r.out;
    Image image;
    std::string why;
    ASSERT_TRUE(LoadPng(file, image, &why)) << why;
    EXPECT_EQ(image.width, 1080);
    EXPECT_EQ(image.height, 1920);
    // The demo itself is in it, not something drawn over it: its cube and button are in the
    // accent pink, which nothing else in the picture is.
    int pink = 0;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) {
            const Color32 c = image.At(x, y);
            pink += (c.r > 200 && c.g < 60 && c.b > 80 && c.b < 140) ? 1 : 0;
        }
    EXPECT_GT(pink, 2000) << "the demo's pink is missing from the picture";
}

// The window's own renderer takes the picture; the window's size is the view's.
TEST_F(GameShotTest, WindowedShotComesFromTheWindow) {
    const std::string file = (folder / "window.png").string();
    const Outcome r = RunGame("SDL_VIDEODRIVER=offscreen", "--window 300x600 --drive",
                              "frames 3\\nshot " + file + "\\nquit\\n");
    if (r.out.find("window could not be opened") != std::string::npos) GTEST_SKIP() << "no window: " << r.out;
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("\"ok\":true,\"file\""), std::string::npos) << r.out;
    Image image;
    std::string why;
    ASSERT_TRUE(LoadPng(file, image, &why)) << why;
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 600);
}

TEST_F(GameShotTest, ABadWindowSizeIsRefusedClearly) {
    for (const char* size : {"540", "540x", "x960", "0x960", "540x960x2", "-540x960", "99999x960"}) {
        const Outcome r = RunGame("", std::string("--window ") + size, "");
        EXPECT_EQ(r.exitCode, 2) << size;
        EXPECT_NE(r.out.find("--window needs a size like 540x960"), std::string::npos)
            << size << ": " << r.out;
    }
}

}  // namespace
}  // namespace rt
