// The game finds its assets from where its program is, never from the working folder: an
// installed copy under any prefix, a build folder, or the prefix it was built for.
#include "platform/resources/AssetFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

// Runs with the working folder changed, and puts it back.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

TEST(AssetFolders, AnInstalledCopyUsesTheShareFolderBesideItsProgram) {
    TempDirectory root;
    const fs::path prefix = fs::path(root.Path()) / "moved" / "usr";
    Touch(prefix / "share/road-trot/assets/settings.json");
    std::string why;
    const auto found = rt::FindAssetFolders(prefix / "bin/road-trot", &why);
    ASSERT_TRUE(found) << why;
    EXPECT_EQ(found->assets, prefix / "share/road-trot/assets");
    EXPECT_EQ(found->generated, prefix / "share/road-trot/generated");
}

TEST(AssetFolders, AProgramInItsBuildFolderUsesTheSourceTreeAndTheBuildsArt) {
    TempDirectory build;
    fs::create_directories(fs::path(build.Path()) / "generated-assets");
    const auto found = rt::FindAssetFolders(fs::path(build.Path()) / "road-trot", nullptr);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->assets, fs::path(RT_SOURCE_ASSETS));
    EXPECT_EQ(found->generated, fs::path(RT_GENERATED_ASSETS));
}

TEST(AssetFolders, TheWorkingFolderIsNeverLookedIn) {
    TempDirectory root;
    const fs::path lonely = fs::path(root.Path()) / "elsewhere/bin/road-trot";
    fs::create_directories(lonely.parent_path());
    // Assets in every shape a working folder could offer them.
    Touch(fs::path(root.Path()) / "assets/settings.json");
    Touch(fs::path(root.Path()) / "share/road-trot/assets/settings.json");
    Touch(fs::path(root.Path()) / "settings.json");
    WorkingFolder here(root.Path());
    std::string why;
    const auto found = rt::FindAssetFolders(lonely, &why);
    if (found) {
        // Only the prefix the game was built for may answer, never the working folder.
        EXPECT_EQ(found->assets, fs::path(RT_INSTALL_DATA_DIR) / "assets");
    } else {
        EXPECT_NE(why.find("settings.json"), std::string::npos) << why;
        EXPECT_NE(why.find(fs::path(root.Path() + "/elsewhere/share/road-trot/assets").string()),
                  std::string::npos)
            << "names the folders looked in: " << why;
        EXPECT_NE(why.find(RT_INSTALL_DATA_DIR), std::string::npos) << why;
    }
}

TEST(AssetFolders, TheRunningTestsFindTheirBuildsAssets) {
    const fs::path self = rt::RunningExecutable();
    ASSERT_FALSE(self.empty());
    const auto found = rt::FindAssetFolders(self, nullptr);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->generated, fs::path(RT_GENERATED_ASSETS));
}

}  // namespace
