#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rt {
namespace {

// Front faces wind clockwise seen from outside in the left-handed world, which makes the plain
// cross product of their edges point outwards. A face wound the other way is culled: the side
// of the cube (or the whole road) would not be drawn.
void ExpectFacesPoint(const Mesh& mesh, glm::vec3 (*outwards)(glm::vec3 centroid)) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const glm::vec3 normal = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(normal, outwards((a + b + c) / 3.0f)), 0.0f) << mesh.name << " triangle " << i / 3;
    }
}

TEST(MeshBuilderTest, EveryShapeFacesOutwardsAndHasItsSize) {
    auto awayFromCentre = [](glm::vec3 centroid) { return centroid; };
    for (CubeUvLayout layout : {CubeUvLayout::EverySide, CubeUvLayout::WholePicture}) {
        MeshPtr cube = MeshBuilder::Cube(layout);
        EXPECT_EQ(cube->indices.size(), 36u);
        ExpectFacesPoint(*cube, awayFromCentre);
        EXPECT_EQ(cube->BoundsMin(), glm::vec3(-0.5f));
        EXPECT_EQ(cube->BoundsMax(), glm::vec3(0.5f));
    }
    MeshPtr box = MeshBuilder::Box({2.0f, 0.5f, 1.0f}, {1, 0, 0, 1});
    ExpectFacesPoint(*box, awayFromCentre);
    EXPECT_EQ(box->BoundsMax(), glm::vec3(1.0f, 0.25f, 0.5f));
    for (const MeshVertex& v : box->vertices)
        EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 1));
    ExpectFacesPoint(*MeshBuilder::Quad(), [](glm::vec3) { return glm::vec3(0, 0, -1); });
    MeshPtr plane = MeshBuilder::Plane(4.0f, 2.0f, {3.0f, 1.0f});
    ExpectFacesPoint(*plane, [](glm::vec3) { return glm::vec3(0, 1, 0); });
    EXPECT_EQ(plane->BoundsMax(), glm::vec3(2.0f, 0.0f, 1.0f));
    float maxU = 0.0f;
    for (const MeshVertex& v : plane->vertices)
        maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 3.0f) << "the texture repeats three times across";
    EXPECT_EQ(MeshBuilder::Shared(MeshShape::None), nullptr);
    EXPECT_EQ(MeshBuilder::Shared(MeshShape::Cube), MeshBuilder::Shared(MeshShape::Cube))
        << "one shared copy";
}

// The volume a closed mesh encloses (divergence theorem): positive only when every face is wound
// to face outwards, and the shape's own volume only when it has no holes or doubled faces.
float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// Wheels and coins are cylinders along z; windscreens are wedges rising towards +x. A face wound
// the wrong way would be culled (a wheel seen through), a missing one leaves a hole.
TEST(MeshBuilderTest, CylinderAndWedgeAreClosedOutwardShapesOfUnitSize) {
    MeshPtr cylinder = MeshBuilder::Cylinder(12);
    ExpectFacesPoint(*cylinder, [](glm::vec3 centroid) {
        return std::abs(centroid.z) > 0.49f ? glm::vec3(0, 0, centroid.z)
                                            : glm::vec3(centroid.x, centroid.y, 0);
    });
    // A regular 12-gon of radius 0.5 has area 3 r^2 = 0.75.
    EXPECT_NEAR(SignedVolume(*cylinder), 0.75f, 1e-4f);
    EXPECT_NEAR(cylinder->BoundsMin().z, -0.5f, 1e-6f);
    EXPECT_NEAR(cylinder->BoundsMax().x, 0.5f, 1e-6f);
    EXPECT_NEAR(cylinder->BoundsMax().y, 0.5f, 1e-3f) << "round to the top";
    EXPECT_EQ(MeshBuilder::Cylinder(1)->indices.size(), MeshBuilder::Cylinder(3)->indices.size())
        << "fewer than three sides is a triangle";

    MeshPtr wedge = MeshBuilder::Wedge();
    EXPECT_NEAR(SignedVolume(*wedge), 0.5f, 1e-5f);
    EXPECT_EQ(wedge->BoundsMin(), glm::vec3(-0.5f));
    EXPECT_EQ(wedge->BoundsMax(), glm::vec3(0.5f));
    int sloped = 0;
    for (size_t i = 0; i < wedge->indices.size(); i += 3) {
        const glm::vec3 a = wedge->vertices[wedge->indices[i]].position;
        const glm::vec3 n = glm::normalize(glm::cross(wedge->vertices[wedge->indices[i + 1]].position - a,
                                                      wedge->vertices[wedge->indices[i + 2]].position - a));
        if (n.y > 0.5f && n.x < -0.5f) ++sloped;
    }
    EXPECT_EQ(sloped, 2) << "the top slopes up towards +x (it faces up and towards -x)";

    EXPECT_EQ(MeshBuilder::Shared(MeshShape::Cylinder)->indices.size(), cylinder->indices.size());
    EXPECT_NE(MeshBuilder::Shared(MeshShape::Wedge), nullptr);
}

}  // namespace
}  // namespace rt
