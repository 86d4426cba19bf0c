/*
 * Gives a test its own folder of stage files and a stage manager to try them with. WriteStageFile
 * builds the path and writes the text, and the fixture's Write calls it for level 1. The folder is
 * emptied before each test and deleted after it, so no files carry over.
 */
#pragma once
// Stage files of a test's own, in a temporary asset root searched before the game's, and a
// stage manager reading through a scene loader of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "stage/KZStageManager.h"

namespace stage_test {

// Writes "Data/Stage/Lv{level}/{kind}/{stage:000}.txt" under `root`.
inline void WriteStageFile(const std::filesystem::path& root, const char* kind, int level, int stage,
                           const std::string& text) {
    // Stage 7 gives "007.txt"; even the longest int fits, with 11 characters, ".txt" and the
    // terminator making 16.
    char name[16];
    std::snprintf(name, sizeof name, "%03d.txt", stage);
    const std::filesystem::path file = root / "Data" / "Stage" / ("Lv" + std::to_string(level)) / kind / name;
    // An ofstream does not create missing folders. The temporary stream closes at the end of its
    // statement, so the text is written out before the function returns.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class StageFilesFixture : public ::testing::Test {
protected:
    StageFilesFixture()
        : root(std::filesystem::temp_directory_path() /
               ("stage-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          resources(Roots(root)),
          loader(resources, registry) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        stages = node.AddComponent<KZStageManager>();
        stages->Create();
    }
    ~StageFilesFixture() override { std::filesystem::remove_all(root); }

    // Static because it runs in the constructor's initialiser list, before the later members
    // exist.
    static std::vector<std::filesystem::path> Roots(const std::filesystem::path& first) {
        std::vector<std::filesystem::path> roots{first};
        for (const auto& r : rt::Resources::DefaultRoots())
            roots.push_back(r);
        return roots;
    }
    void Write(const char* kind, int stage, const std::string& text) {
        WriteStageFile(root, kind, 1, stage, text);
    }

    // Keep this order: members are initialised as declared, and resources needs root, while loader
    // needs resources and registry.
    std::filesystem::path root;
    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
    rt::Node node{"Stage Manager"};
    KZStageManager* stages = nullptr;
};

}  // namespace stage_test
