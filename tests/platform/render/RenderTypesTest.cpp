/*
 * Builds small node trees from JSON text through SceneLoader and checks that the values reach the
 * render components. The first document covers numbers, colours, a shape name and a node path and
 * must load without errors. The second gives an unknown shape, which is counted as an error while
 * the node and its component are still built.
 */
#include "platform/render/RenderTypes.h"

#include <gtest/gtest.h>

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace rt {
namespace {

// A car template names its shapes, colours and shadow in the scene file; a typo in a field
// name must keep the default rather than go unnoticed.
TEST(RenderTypesTest, ASceneFileSetsTheRenderFields) {
    TypeRegistry registry;
    // Registered before the build, because the loader looks up component types such as "Camera" by
    // name in this registry.
    RegisterRenderTypes(registry);
    Resources resources;
    SceneLoader loader(resources, registry);
    const auto document = nlohmann::json::parse(R"({
        "name": "Car",
        "components": [{"type": "Camera", "fieldOfView": 40, "backgroundColor": [0.1, 0.2, 0.3, 1], "isMain": false}],
        "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "shape": "FaceCube", "color": [1, 0, 0, 1]}]},
            {"name": "Sun", "components": [{"type": "Light", "intensity": 0.7}]},
            {"name": "Shadow", "components": [{"type": "BlobShadow", "size": [2, 3], "opacity": 0.5, "follow": "../Body"}]}
        ]})");
    std::unique_ptr<Node> car = loader.BuildFromJson(document, "test car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(loader.LastErrorCount(), 0);
    auto* camera = car->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FALSE(camera->isMain);
    // Compared exactly: each JSON number must end up as the same float as its literal here.
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    auto* body = car->Find("Body")->GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->shape, MeshShape::FaceCube);
    // Compares addresses, so an equal but separate cube mesh would fail; the component has to draw
    // the shared one.
    EXPECT_EQ(body->DrawnMesh(), MeshBuilder::Shared(MeshShape::FaceCube).get());
    EXPECT_EQ(body->color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(car->Find("Sun")->GetComponent<Light>()->intensity, 0.7f);
    auto* shadow = car->Find("Shadow")->GetComponent<BlobShadow>();
    EXPECT_EQ(shadow->size, glm::vec2(2, 3));
    EXPECT_FLOAT_EQ(shadow->opacity, 0.5f);
    // The path starts at the Shadow node: ".." climbs to Car, then "Body" names its child, so the
    // field holds that very node.
    EXPECT_EQ(shadow->follow, car->Find("Body"));

    const auto typo =
        nlohmann::json::parse(R"({"components": [{"type": "MeshRenderer", "shape": "Sphere"}]})");
    std::unique_ptr<Node> bad = loader.BuildFromJson(typo, "typo");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(loader.LastErrorCount(), 1);
    // The unknown name "Sphere" leaves the shape at None instead of picking some other mesh.
    EXPECT_EQ(bad->GetComponent<MeshRenderer>()->shape, MeshShape::None);
}

}  // namespace
}  // namespace rt
