// The cube's and the play screen's templates load as written, with every child their Create
// looks up.
#include <gtest/gtest.h>

#include "platform/particles/ParticleTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "world/KZTDCharacter.h"
#include "world/WorldTypes.h"
#include "world/play/KZUITutoContainer.h"

namespace {

// Builds two prefabs by path, without a canvas or a view, and inspects the resulting node trees.
// The constructor fills the registry with the engine's and the game's component types, which the
// loader needs to turn a prefab's entries into components. Each test owns the tree it built and
// reads its components' fields directly.
class CubePrefabsTest : public rt::test::EngineFixture {
protected:
    CubePrefabsTest() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        rt::RegisterUiTypes(registry);
        rt::RegisterRenderTypes(registry);
        rt::RegisterPhysicsTypes(registry);
        rt::RegisterParticleTypes(registry);
        RegisterWorldTypes(registry);
    }

    // The loader is constructed from the two members before it, so they must stay declared first.
    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
};

TEST_F(CubePrefabsTest, TheCharacterIsAUnitCubeWithATriggerOnTheCharacterLayer) {
    std::unique_ptr<rt::Node> root = loader.Build("Prefabs/TD/Character");
    ASSERT_NE(root, nullptr);
    // A root alone does not prove a clean load; the loader counts its errors separately.
    EXPECT_EQ(loader.LastErrorCount(), 0);
    EXPECT_EQ(root->LocalScale(), glm::vec3(1.0f));
    const auto* trigger = root->GetComponent<rt::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // CubeFixture builds its cube by hand with the same trigger flag and layer 10, so a change to
    // either belongs in both places.
    EXPECT_EQ(trigger->layer, 10);
    const auto* cube = root->GetComponent<KZTDCharacter>();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->allDirCubeMesh, rt::MeshShape::Cube);
    EXPECT_EQ(cube->faceCubeMesh, rt::MeshShape::FaceCube);
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(cube->arrTexture.size(), 2u) << "the default character's two frames";
    EXPECT_NE(cube->arrTexture[0], nullptr);
    EXPECT_NE(cube->arrTexture[1], nullptr);
}

TEST_F(CubePrefabsTest, ThePlayPanelHasItsHalvesOverlayAndTutorial) {
    std::unique_ptr<rt::Node> root = loader.Build("Prefabs/UI/Play Panel");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(loader.LastErrorCount(), 0);
    EXPECT_TRUE(rt::SceneLoader::MissingChildren(*root, {"Left Btn", "Right Btn", "Pause Container",
                                                         "Tuto Container", "Tuto Container/Card/Close Btn"})
                    .empty());
    const auto* tuto = root->Find("Tuto Container")->GetComponent<KZUITutoContainer>();
    ASSERT_NE(tuto, nullptr);
    // Two nulls would compare equal as well; the child check above is what shows that the button
    // exists.
    EXPECT_EQ(tuto->closeBtnTrans, root->Find("Tuto Container/Card/Close Btn"));
}

}  // namespace
