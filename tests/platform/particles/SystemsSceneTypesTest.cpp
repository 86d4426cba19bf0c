/*
 * Builds one node from inline scene JSON and checks that its particle system, box collider and
 * music player hold the values written there. The registration calls fill a registry, the loader
 * uses it to turn the parsed document into a node, and the components are then fetched from that
 * node by type. Null checks come before their fields are read.
 */
#include "platform/particles/ParticleTypes.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioTypes.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"

namespace rt {
namespace {

// A footprint effect and a car body written as a scene file would write them.
TEST(SystemsSceneTypes, EffectsCollidersAndMusicLoadFromSceneFiles) {
    // The document names its components by string, so their types are registered before anything
    // is built.
    TypeRegistry registry;
    RegisterParticleTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterAudioTypes(registry);
    Resources resources;
    SceneLoader loader(resources, registry);
    const auto document = nlohmann::json::parse(R"({
        "name": "Footprint",
        "components": [
            {"type": "ParticleSystem", "duration": 0.8, "looping": false, "maxParticles": 40,
             "bursts": [[0, 40], [0.2, 5]], "startColor": [1, 0.5, 0, 1], "startColorMax": [0.5, 0.5, 0.5, 1],
             "startColorRandom": true, "shape": "Sphere", "simulationSpace": "World", "endAlpha": 0},
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [3, 1, 0.8], "isTrigger": true, "layer": 11},
            {"type": "MusicPlayer", "clipPath": "Audio/BGM/Road", "loop": false, "volume": 0.7}
        ]
    })");
    std::unique_ptr<Node> node = loader.BuildFromJson(document, "footprint test");
    ASSERT_TRUE(node);
    EXPECT_EQ(loader.LastErrorCount(), 0);

    auto* ps = node->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FLOAT_EQ(ps->duration, 0.8f);
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->maxParticles, 40);
    // Stops here on a wrong count, because the next line indexes the second burst, [0.2, 5], whose
    // first number lands in x.
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_FLOAT_EQ(ps->bursts[1].x, 0.2f);
    EXPECT_TRUE(ps->startColorRandom);
    // The strings "Sphere" and "World" in the document must come back as enum values.
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);

    auto* collider = node->GetComponent<BoxCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->layer, 11);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_FLOAT_EQ(collider->size.z, 0.8f);

    auto* music = node->GetComponent<MusicPlayer>();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->clipPath, "Audio/BGM/Road");
    EXPECT_FALSE(music->loop);
}

}  // namespace
}  // namespace rt
