// The world's templates load exactly as written, and hold every child their Create looks up.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "world/KZTDBgScenery.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDPS.h"

namespace world_test {
namespace {

// Adds nothing to the fixture. A test that needs the whole world calls Build() first, because
// root, bg, user, sign and camera are null until then; the others work with the loader or the
// engine alone.
class WorldPrefabTest : public WorldFixture {};

TEST_F(WorldPrefabTest, WorldLoadsCleanlyWithEveryPartCreate) {
    Build();
    // The count starts at -1 in the fixture, so a zero also shows that Build() got as far as
    // loading the prefab.
    EXPECT_EQ(loadErrors, 0) << WorldPrefab << " logged problems while loading";
    EXPECT_TRUE(rt::SceneLoader::MissingChildren(*root, {"Main Camera", "Bg", "User Container", "TD Canvas"})
                    .empty());
    EXPECT_TRUE(
        rt::SceneLoader::MissingChildren(*bg->GetNode(), {"Traffic Sign", "Traffic Sign/Light PS"}).empty());
    EXPECT_TRUE(rt::SceneLoader::MissingChildren(
                    *user->GetNode(), {"Character", "Shadow", "Dead From Left PS", "Dead From Right PS"})
                    .empty());
    // Finding the children by name is not enough: these fields must also point at something once
    // the world has been created.
    EXPECT_NE(user->character, nullptr);
    EXPECT_NE(user->deadEffectFromLeftCarPS, nullptr);
    EXPECT_NE(user->deadEffectFromRightCarPS, nullptr);
    EXPECT_NE(sign->fakeLightPS, nullptr);
    EXPECT_NE(sign->renderer, nullptr);
    EXPECT_EQ(camera->GetNode()->Parent(), root) << "the camera's pose is the world's";
}

// The templates the world copies at Create carry what the copies need.
TEST_F(WorldPrefabTest, EffectTemplatesAreHiddenOneShots) {
    for (const char* path : {KZTDUserContainer::FootprintPSPath, "Prefabs/PS/Dead Burst"}) {
        // Each template is a loose node owned by this pass of the loop. It is not put under
        // engine.Root() and no frame is stepped, so the checks read the state that loading left.
        std::unique_ptr<rt::Node> effect = loader.Build(path);
        ASSERT_NE(effect, nullptr) << path;
        EXPECT_EQ(loader.LastErrorCount(), 0) << path;
        EXPECT_FALSE(effect->ActiveSelf()) << path << " shows nothing until played";
        auto* system = effect->GetComponent<rt::ParticleSystem>();
        ASSERT_NE(system, nullptr) << path;
        EXPECT_FALSE(system->looping) << path;
        EXPECT_NE(effect->GetComponent<KZTDPS>(), nullptr) << path;
        // Its configured duration ends the effect: every particle must be gone by then.
        EXPECT_LE(system->startLifetimeMax, system->duration) << path;
    }
    std::unique_ptr<rt::Node> print = loader.Build(KZTDUserContainer::FootprintPSPath);
    EXPECT_GE(print->GetComponent<rt::ParticleSystem>()->maxParticles,
              KZTDUserContainer::MaxFootprintPSRunCount)
        << "a running print's 40 particles fit without growing the store in play";
}

// The scenery is built once, into a handful of meshes, with the road and its markings.
TEST_F(WorldPrefabTest, SceneryIsAFewMeshesBuiltOnce) {
    Build();
    auto* scenery = bg->GetNode()->Find("Scenery")->GetComponent<KZTDBgScenery>();
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->IsBuilt());
    // Counted before the node is hidden and shown, as the number to compare with afterwards.
    const int parts = scenery->GetNode()->ChildCount();
    EXPECT_LE(parts, 8);
    EXPECT_TRUE(
        rt::SceneLoader::MissingChildren(*scenery->GetNode(), {"Road", "Markings", "Sidewalks"}).empty());
    // If building were tied to the node becoming active, this round trip would add a second set of
    // meshes and the count would grow.
    scenery->GetNode()->SetActive(false);
    scenery->GetNode()->SetActive(true);
    EXPECT_EQ(scenery->GetNode()->ChildCount(), parts) << "showing it again builds nothing more";
}

// A world put together wrongly says what is missing, and where, and plays on without it.
TEST_F(WorldPrefabTest, MissingPartsAreNamedAndSkipped) {
    // The capture has to exist before Create() runs, since that is when the missing parts are
    // reported.
    rt::LogCapture log;
    // Built by hand instead of with Build(), so the fixture's root and user stay null and the
    // steps below go through KZTDUserContainer::Instance().
    rt::Node* bare = engine.Root().CreateChild("Bare World");
    auto* container = bare->AddComponent<KZTDContainer>();
    bare->CreateChild("User Container")->AddComponent<KZTDUserContainer>();
    bare->CreateChild("Bg")->AddComponent<KZTDBgContainer>();
    container->Create();
    // The quotes are part of the text searched for, so only a message that quotes the exact child
    // name counts.
    for (const char* missing : {"\"Dead From Left PS\"", "\"Dead From Right PS\"", "\"Shadow\"",
                                "\"Character\"", "\"Traffic Sign\""})
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, missing)) << missing;
    EXPECT_TRUE(log.Contains("Bare World/User Container")) << "the message names the object";
    // Walks through the states from splash to result. Nothing is checked between the calls:
    // getting past them with the parts missing is itself the test.
    container->FinishStartSplashPanel();
    container->StartHomeBeginState();
    container->StartPlayBeginState();
    container->StartPlayWaveEndMode();
    KZTDUserContainer::Instance()->ShowFootstepPS(true, {0.0f, 0.5f, -4.0f});
    KZTDUserContainer::Instance()->PlayDeadEffect(true);
    container->StartPlayDeadBeginState();
    container->StartResultBeginState();
    // The bare world hangs under engine.Root(), so these five frames run on it too, about 0.08
    // seconds at the 60 a second StepSeconds counts with.
    Step(5);
    EXPECT_EQ(KZTDUserContainer::Instance()->footprintPSIndex, 2) << "prints still take their turns";
}

}  // namespace
}  // namespace world_test
