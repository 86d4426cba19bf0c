// A scene or template file with any bytes, loaded as the game loads one: parsed, its nested
// templates expanded (it may name itself, or the test templates beside it), fields set and
// references resolved. Whatever the bytes, the loader must log and go on, never crash or hang.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../FuzzWorkFolder.h"
#include "SceneTestTypes.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"

#ifndef RT_SCENE_FIXTURES
#error "RT_SCENE_FIXTURES names the folder of the test templates"
#endif

namespace {
struct Setup {
    std::filesystem::path folder;
    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader{resources, registry};

    Setup() {
        folder = FuzzWorkFolder("rt-fuzz-scene-XXXXXX");
        std::filesystem::create_directories(folder / "Fuzz");
        resources.SetRoots({folder, RT_SCENE_FIXTURES});
        scenetest::RegisterTestTypes(registry);
        rt::Log::SetSink([](rt::LogLevel, std::string_view) {});
    }
    ~Setup() { std::filesystem::remove_all(folder); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    {
        std::ofstream out(setup.folder / "Fuzz/Input.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    setup.resources.ClearCache();
    std::unique_ptr<rt::Node> root = setup.loader.Build("Fuzz/Input");
    if (root) {
        // What game code does next: look children up, press bound buttons.
        (void)rt::SceneLoader::MissingChildren(*root, {"Shadow", "Wheels/Front", "a/b/c"});
        std::vector<scenetest::TestCar*> cars;
        root->GetComponentsInChildren(cars, true);
        for (scenetest::TestCar* car : cars)
            car->onTap();
    }
    return 0;
}
