#pragma once
// The real world prefab ("Prefabs/TD/World") loaded on a headless engine and created as the game
// does at start-up, under a game manager and a play manager, with the UI and physics running
// and (for what reads the player's data) a data manager on temporary folders. The game view is
// set before the world is built (the camera fits itself to it) and put back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "data/DataTestFixture.h"
#include "data/KZDataManager.h"
#include "data/TempDirectory.h"
#include "flow/FlowDataLink.h"
#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/core/Settings.h"
#include "platform/loop/Screen.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/LocalCloudKeyValueStore.h"
#include "platform/services/RecordingGameService.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "stage/HudTypes.h"
#include "support/EngineFixture.h"
#include "traffic/TrafficTypes.h"
#include "ui/UiTypes.h"
#include "world/KZTDBgContainer.h"
#include "world/KZTDBgTrafficSign.h"
#include "world/KZTDCamera.h"
#include "world/KZTDContainer.h"
#include "world/KZTDUserContainer.h"
#include "world/WorldTypes.h"

namespace world_test {

inline constexpr const char* WorldPrefab = "Prefabs/TD/World";

class WorldFixture : public rt::test::EngineFixture {
protected:
    WorldFixture() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        rt::RegisterUiTypes(registry);
        rt::RegisterRenderTypes(registry);
        rt::RegisterParticleTypes(registry);
        rt::RegisterPhysicsTypes(registry);
        ::RegisterUiTypes(registry);
        RegisterWorldTypes(registry);
        RegisterHudTypes(registry);
        RegisterTrafficTypes(registry);
        engine.AddModule(&physics);
        engine.AddModule(&ui);
        rt::Node* managers = engine.Root().CreateChild("Game Manager");
        game = managers->AddComponent<KZGameManager>();
        play = managers->AddComponent<KZPlayManager>();
    }
    ~WorldFixture() override {
        if (root != nullptr) root->Destroy();
        data.reset();
        cloud.reset();
        rt::Settings::Current().Clear();
        engine.RemoveModule(&ui);
        engine.RemoveModule(&physics);
        rt::Screen::Current() = savedScreen;
    }

    // The player's data, as a fresh launch has it (selected character "Pattern00").
    void StartData() {
        LoadTestSettings();
        cloud = std::make_unique<rt::LocalCloudKeyValueStore>(cloudDir.Path());
        cloud->Open();
        data = std::make_unique<KZDataManager>(dataDir.Path(), *cloud, gameService, FlowDataLink::Shared());
        data->Create();
    }

    // Loads the world and creates it on a game view of this size.
    void Build(int width = 1080, int height = 1920) {
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = width;
        screen.height = screen.windowHeight = height;
        root = loader.Instantiate(WorldPrefab, nullptr);
        loadErrors = loader.LastErrorCount();
        ASSERT_NE(root, nullptr) << WorldPrefab << " did not load";
        world = root->GetComponent<KZTDContainer>();
        ASSERT_NE(world, nullptr) << WorldPrefab << " has no KZTDContainer on its root";
        world->Create();
        camera = KZTDCamera::Instance();
        user = KZTDUserContainer::Instance();
        bg = KZTDBgContainer::Instance();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(user, nullptr);
        ASSERT_NE(bg, nullptr);
        sign = bg->trafficSign;
        ASSERT_NE(sign, nullptr);
    }

    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
    rt::UiSystem ui;
    rt::PhysicsWorld physics;
    rt::Screen savedScreen = rt::Screen::Current();
    KZGameManager* game = nullptr;
    KZPlayManager* play = nullptr;

    TempDirectory dataDir;
    TempDirectory cloudDir;
    rt::RecordingGameService gameService;
    std::unique_ptr<rt::LocalCloudKeyValueStore> cloud;
    std::unique_ptr<KZDataManager> data;

    rt::Node* root = nullptr;
    int loadErrors = -1;
    KZTDContainer* world = nullptr;
    KZTDCamera* camera = nullptr;
    KZTDUserContainer* user = nullptr;
    KZTDBgContainer* bg = nullptr;
    KZTDBgTrafficSign* sign = nullptr;
};

}  // namespace world_test
