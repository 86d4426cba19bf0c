/*
 * Runs the "shot" command through a Driver as text and checks both its JSON reply and the PNG it
 * writes. The fixture adds the command to the driver after the renderer is ready, and each test
 * places a camera before asking for a picture.
 */
#include "platform/render/ShotCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "platform/driver/Driver.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/PngFile.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class ShotCommandTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // setup would carry on with no renderer.
        if (IsSkipped()) return;
        folder = fs::temp_directory_path() /
                 ("rt-shot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        AddShotCommand(driver, engine);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    // Declared in the derived class, so it is built after the base's engine and destroyed before
    // it.
    Driver driver{engine};
};

TEST_F(ShotCommandTest, SavesTheCurrentFrameAtTheViewSize) {
    // Replaces the fixture's 64 x 64 view; unequal sides reveal a swapped width and height.
    SetView(48, 80);
    AddCamera({0, 0, 0}, {0, 0, 0}, {0, 1, 0, 1});
    const std::string file = (folder / "frame.png").string();
    EXPECT_EQ(driver.Execute("shot " + file), "{\"ok\":true,\"file\":\"" + file + "\"}");
    Image image;
    std::string why;
    ASSERT_TRUE(LoadPng(file, image, &why)) << why;
    EXPECT_EQ(image.width, 48);
    EXPECT_EQ(image.height, 80);
    EXPECT_TRUE(test::Near(image.At(24, 40), {0, 255, 0, 255}));
}

// A bad name or an unwritable place is a clear error, and the game goes on.
TEST_F(ShotCommandTest, BadNamesAndUnwritablePlacesAreClearErrors) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(driver.Execute("shot"), "{\"ok\":false,\"error\":\"shot needs one file name ending in .png\"}");
    EXPECT_EQ(driver.Execute("shot " + (folder / "frame.jpg").string()),
              "{\"ok\":false,\"error\":\"shot needs one file name ending in .png\"}");
    const std::string reply = driver.Execute("shot " + (folder / "missing" / "frame.png").string());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(reply.rfind("{\"ok\":false,\"error\":\"cannot save", 0), 0u) << reply;
    EXPECT_NE(reply.find("does not exist"), std::string::npos) << reply;
    EXPECT_EQ(driver.Execute("frames 1"), "{\"ok\":true}");
}

}  // namespace
}  // namespace rt
