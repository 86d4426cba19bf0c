// Every scene and template the game ships loads exactly as written: no unknown type or field, no
// reference that does not resolve, no missing picture. A typo in a prefab fails here, not in play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

class AllScenesLoadTest : public rt::test::EngineFixture {};

TEST_F(AllScenesLoadTest, EveryPrefabAndSceneLoadsWithoutAComplaint) {
    rt::Resources resources(rt::Resources::DefaultRoots());
    rt::TypeRegistry registry;
    RegisterGameTypes(registry);
    rt::SceneLoader loader(resources, registry);
    int loaded = 0;
    for (const char* folder : {"Prefabs", "Scenes"}) {
        for (const std::string& path : resources.ListFolder(folder, rt::Resources::kJsonExtensions, true)) {
            rt::LogCapture log;
            std::unique_ptr<rt::Node> root = loader.Build(path);
            EXPECT_NE(root, nullptr) << path;
            EXPECT_EQ(loader.LastErrorCount(), 0)
                << path << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
            ++loaded;
        }
    }
    EXPECT_GE(loaded, 10) << "the asset folders were not found";
}

}  // namespace
