#include "platform/render/MeshBuilder.h"

#include <array>

namespace rt {
namespace {
struct Side {
    glm::vec3 normal;
    glm::vec3 up;  // the picture's upward direction on this side
};
// In the order of the whole-picture cells.
constexpr std::array<Side, 6> kSides = {{
    {{-1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}},
    {{1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}},
    {{0, 0, 1}, {0, 1, 0}},
    {{0, -1, 0}, {0, 0, -1}},
}};

// Corners of one side of a box of half-size `half`, clockwise from top-left seen from outside.
// In a left-handed world, right = normal x up for someone facing the side.
void SideCorners(const Side& side, glm::vec3 half, glm::vec3 out[4]) {
    const glm::vec3 right = glm::cross(side.normal, side.up);
    const glm::vec3 c = side.normal * half;
    const glm::vec3 r = right * half;
    const glm::vec3 u = side.up * half;
    out[0] = c - r + u;
    out[1] = c + r + u;
    out[2] = c + r - u;
    out[3] = c - r - u;
}

MeshPtr BoxMesh(const char* name, glm::vec3 size, glm::vec4 color, CubeUvLayout layout) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->vertices.reserve(24);
    mesh->indices.reserve(36);
    for (int i = 0; i < 6; ++i) {
        glm::vec3 corners[4];
        SideCorners(kSides[static_cast<size_t>(i)], size * 0.5f, corners);
        glm::vec2 uvMin(0.0f), uvMax(1.0f);
        if (layout == CubeUvLayout::WholePicture) MeshBuilder::WholePictureCell(i, uvMin, uvMax);
        mesh->AddQuad(corners, uvMin, uvMax, color);
    }
    return mesh;
}
}  // namespace

void MeshBuilder::WholePictureCell(int side, glm::vec2& uvMin, glm::vec2& uvMax) {
    if (side < 0 || side > 5) side = 1;
    const float column = static_cast<float>(side % 3);
    const float row = static_cast<float>(side / 3);
    uvMin = {column / 3.0f, row / 2.0f};
    uvMax = {(column + 1.0f) / 3.0f, (row + 1.0f) / 2.0f};
}

MeshPtr MeshBuilder::Cube(CubeUvLayout layout) {
    return BoxMesh(layout == CubeUvLayout::WholePicture ? "Face Cube" : "Cube", glm::vec3(1.0f),
                   glm::vec4(1.0f), layout);
}

MeshPtr MeshBuilder::Box(glm::vec3 size, glm::vec4 color) {
    return BoxMesh("Box", size, color, CubeUvLayout::EverySide);
}

MeshPtr MeshBuilder::Quad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    const glm::vec3 corners[4] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    mesh->AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f));
    return mesh;
}

MeshPtr MeshBuilder::Plane(float width, float depth, glm::vec2 uvRepeat) {
    auto mesh = std::make_shared<Mesh>("Plane");
    const float w = width * 0.5f, d = depth * 0.5f;
    const glm::vec3 corners[4] = {{-w, 0, d}, {w, 0, d}, {w, 0, -d}, {-w, 0, -d}};
    mesh->AddQuad(corners, glm::vec2(0.0f), uvRepeat);
    return mesh;
}

MeshPtr MeshBuilder::Shared(MeshShape shape) {
    static const MeshPtr cube = Cube(CubeUvLayout::EverySide);
    static const MeshPtr faceCube = Cube(CubeUvLayout::WholePicture);
    static const MeshPtr quad = Quad();
    static const MeshPtr plane = Plane(1.0f, 1.0f);
    switch (shape) {
        case MeshShape::Cube:
            return cube;
        case MeshShape::FaceCube:
            return faceCube;
        case MeshShape::Quad:
            return quad;
        case MeshShape::Plane:
            return plane;
        default:
            return nullptr;
    }
}

}  // namespace rt
