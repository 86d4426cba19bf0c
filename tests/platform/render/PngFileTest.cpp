/*
 * Writes real PNG files with SavePng and reads them back with LoadPng, checking pixels, error
 * texts and what stays on disk. Each test works in its own temporary folder, which the fixture
 * empties before the test and deletes after it. The failure tests reuse one image or file across
 * steps to show that a refused call leaves it unchanged.
 */
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rt {
namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("rt-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left files here, and they would upset the
        // checks that a file does not exist.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(PngFileTest, SavedPixelsLoadBackExactlyWithAlpha) {
    Image image(3, 2);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(2, 0, {0, 0, 255, 128});
    // Alpha 0 with a colour still in it: the exact comparison below fails if saving or loading
    // multiplies colour by alpha.
    image.Set(1, 1, {10, 20, 30, 0});
    std::string why;
    ASSERT_TRUE(SavePng(folder / "a.png", image, &why)) << why;
    Image loaded;
    ASSERT_TRUE(LoadPng(folder / "a.png", loaded, &why)) << why;
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.pixels, image.pixels);
    EXPECT_FALSE(fs::exists(folder / "a.png.part")) << "no temporary file is left";
}

// Each failure names the file and keeps the caller's image and the old file as they were.
TEST_F(PngFileTest, FailuresSayWhichFileAndWhatWentWrong) {
    std::string why;
    Image kept(1, 1);
    kept.Set(0, 0, {1, 2, 3, 4});
    EXPECT_FALSE(LoadPng(folder / "missing.png", kept, &why));
    EXPECT_NE(why.find("missing.png"), std::string::npos) << why;
    EXPECT_EQ(kept.At(0, 0), (Color32{1, 2, 3, 4}));

    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // LoadPng opens the file.
    std::ofstream(folder / "garbage.png") << "this is not a picture";
    EXPECT_FALSE(LoadPng(folder / "garbage.png", kept, &why));
    EXPECT_NE(why.find("garbage.png"), std::string::npos) << why;
    EXPECT_EQ(kept.width, 1);

    EXPECT_FALSE(SavePng(folder / "no" / "such" / "folder.png", kept, &why));
    EXPECT_NE(why.find("does not exist"), std::string::npos) << why;

    EXPECT_FALSE(SavePng(folder / "empty.png", Image(), &why));
    EXPECT_NE(why.find("empty"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(folder / "empty.png"));

    // A folder already holds the target name, so the parent exists and only the final name is
    // unusable.
    fs::create_directories(folder / "taken.png");
    EXPECT_FALSE(SavePng(folder / "taken.png", kept, &why));
    EXPECT_NE(why.find("folder"), std::string::npos) << why;
}

// A save that cannot finish must leave the picture that was there untouched.
TEST_F(PngFileTest, AFailedSaveLeavesTheOldFile) {
    Image image(2, 2);
    std::string why;
    ASSERT_TRUE(SavePng(folder / "keep.png", image, &why)) << why;
    const auto sizeBefore = fs::file_size(folder / "keep.png");
    fs::create_directories(folder / "keep.png.part");  // the temporary file cannot be made
    // 50 x 50 against the saved 2 x 2, so that a replaced file would show in its size.
    EXPECT_FALSE(SavePng(folder / "keep.png", Image(50, 50), &why));
    EXPECT_NE(why.find("keep.png"), std::string::npos) << why;
    EXPECT_EQ(fs::file_size(folder / "keep.png"), sizeBefore);
}

}  // namespace
}  // namespace rt
