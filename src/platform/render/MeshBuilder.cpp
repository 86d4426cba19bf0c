/*
 * Builds the shapes as triangles around the origin, with separate vertices for each side so that
 * every side has its own UVs. Boxes, quads and planes pass corners to Mesh::AddQuad already in
 * clockwise order; the cylinder and the wedge go through AddTriangle, which finds the winding from
 * a point inside the solid. Shared keeps one mesh per shape and gives the same pointer to every
 * caller, so a change to it shows wherever that shape is used.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace rt {
namespace {
// Both vectors are unit axes at right angles to each other, which lets SideCorners get the third
// axis from a cross product.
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
    // For the front side, (0, 0, -1) x (0, 1, 0) gives +x. With a half-size of 0.5 the first
    // corner is then (-0.5, 0.5, -0.5), the top left as seen from -z.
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
    // Six sides with 4 vertices and 6 indices each.
    mesh->vertices.reserve(24);
    mesh->indices.reserve(36);
    for (int i = 0; i < 6; ++i) {
        glm::vec3 corners[4];
        SideCorners(kSides[static_cast<size_t>(i)], size * 0.5f, corners);
        glm::vec2 uvMin(0.0f), uvMax(1.0f);
        // The index i selects both the row of kSides and the picture cell, so the order of that
        // table and the cell numbering must change together.
        if (layout == CubeUvLayout::WholePicture) MeshBuilder::WholePictureCell(i, uvMin, uvMax);
        mesh->AddQuad(corners, uvMin, uvMax, color);
    }
    return mesh;
}

// Adds one triangle, wound so that it faces away from `inside` (a point inside the convex shape).
void AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec2 uvA,
                 glm::vec2 uvB, glm::vec2 uvC) {
    // A clockwise triangle's cross product points towards its viewer here, so a negative dot
    // product means the triangle faces inwards. Swapping two corners turns it round, and their UVs
    // go with them so that the picture stays on the same points. The test needs `inside` to lie
    // off the triangle's plane.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
        std::swap(uvB, uvC);
    }
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, glm::vec4(1.0f), uvA});
    mesh.vertices.push_back({b, glm::vec4(1.0f), uvB});
    mesh.vertices.push_back({c, glm::vec4(1.0f), uvC});
    for (uint32_t i : {0u, 1u, 2u})
        mesh.indices.push_back(base + i);
}
}  // namespace

void MeshBuilder::WholePictureCell(int side, glm::vec2& uvMin, glm::vec2& uvMax) {
    // An index out of range gets the front cell.
    if (side < 0 || side > 5) side = 1;
    // Side 4 lands in column 1, row 1: u runs from 1/3 to 2/3 and v from 1/2 to 1.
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
    // Clockwise for a viewer on the -z side, who sees +x to the right. The reverse order would
    // make the quad face +z.
    const glm::vec3 corners[4] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    mesh->AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f));
    return mesh;
}

MeshPtr MeshBuilder::Plane(float width, float depth, glm::vec2 uvRepeat) {
    auto mesh = std::make_shared<Mesh>("Plane");
    const float w = width * 0.5f, d = depth * 0.5f;
    // Seen from above with +z at the top of the picture, so v = 0 lies along the +z edge. A
    // uvRepeat of (4, 2) spans four copies along x and two along z.
    const glm::vec3 corners[4] = {{-w, 0, d}, {w, 0, d}, {w, 0, -d}, {-w, 0, -d}};
    mesh->AddQuad(corners, glm::vec2(0.0f), uvRepeat);
    return mesh;
}

MeshPtr MeshBuilder::Cylinder(int sides) {
    // Three is the fewest sides that enclose a volume; smaller and negative counts are raised to
    // it.
    sides = std::max(3, sides);
    auto mesh = std::make_shared<Mesh>("Cylinder");
    // Each facet adds four triangles, one per cap and two for the wall, with no shared vertices:
    // 12 vertices and 12 indices.
    mesh->vertices.reserve(static_cast<size_t>(sides) * 12);
    mesh->indices.reserve(static_cast<size_t>(sides) * 12);
    const glm::vec3 centre(0.0f);
    const glm::vec3 front(0.0f, 0.0f, -0.5f), back(0.0f, 0.0f, 0.5f);
    // Point i of the rim, counted from +x towards +y: with 12 sides, rim(3) is a quarter turn, at
    // about (0, 0.5). rim(sides) meets rim(0) again, apart from rounding.
    auto rim = [sides](int i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        return glm::vec2(0.5f * std::cos(angle), 0.5f * std::sin(angle));
    };
    // Rim points lie 0.5 from the axis, so the UVs stay within 0 to 1 apart from rounding. The y
    // term is subtracted because v runs down.
    auto capUv = [](glm::vec2 p) { return glm::vec2(0.5f + p.x, 0.5f - p.y); };
    for (int i = 0; i < sides; ++i) {
        const glm::vec2 p0 = rim(i), p1 = rim(i + 1);
        const glm::vec3 f0(p0, -0.5f), f1(p1, -0.5f), b0(p0, 0.5f), b1(p1, 0.5f);
        AddTriangle(*mesh, front, f0, f1, centre, {0.5f, 0.5f}, capUv(p0), capUv(p1));
        AddTriangle(*mesh, back, b0, b1, centre, {0.5f, 0.5f}, capUv(p0), capUv(p1));
        // The picture wraps once round the wall, with v going from front to back. The last facet
        // ends at u = 1 instead of returning to 0, which would squeeze the whole picture backwards
        // into it.
        const float u0 = static_cast<float>(i) / static_cast<float>(sides);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        AddTriangle(*mesh, f0, f1, b1, centre, {u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f});
        AddTriangle(*mesh, f0, b1, b0, centre, {u0, 0.0f}, {u1, 1.0f}, {u0, 1.0f});
    }
    return mesh;
}

MeshPtr MeshBuilder::Wedge() {
    auto mesh = std::make_shared<Mesh>("Wedge");
    // A point under the slope, inside the ramp.
    const glm::vec3 inside(0.2f, -0.2f, 0.0f);
    // Front is the edge at x = -0.5 and back the wall at x = 0.5; L is z = -0.5 and R is z = 0.5.
    const glm::vec3 lowFrontL(-0.5f, -0.5f, -0.5f), lowFrontR(-0.5f, -0.5f, 0.5f);
    const glm::vec3 lowBackL(0.5f, -0.5f, -0.5f), lowBackR(0.5f, -0.5f, 0.5f);
    const glm::vec3 topBackL(0.5f, 0.5f, -0.5f), topBackR(0.5f, 0.5f, 0.5f);
    // The corners must follow the outline, since the split runs from a to c. Either direction
    // round it works, because AddTriangle corrects the winding.
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        AddTriangle(*mesh, a, b, c, inside, {0, 0}, {1, 0}, {1, 1});
        AddTriangle(*mesh, a, c, d, inside, {0, 0}, {1, 1}, {0, 1});
    };
    quad(lowFrontL, lowBackL, lowBackR, lowFrontR);  // bottom
    quad(lowBackL, topBackL, topBackR, lowBackR);    // back wall
    quad(lowFrontL, topBackL, topBackR, lowFrontR);  // slope
    // Each end uses the lower right half of the picture, with the right angle at the foot of the
    // back wall.
    AddTriangle(*mesh, lowFrontL, lowBackL, topBackL, inside, {0, 1}, {1, 1}, {1, 0});
    AddTriangle(*mesh, lowFrontR, lowBackR, topBackR, inside, {0, 1}, {1, 1}, {1, 0});
    return mesh;
}

MeshPtr MeshBuilder::Shared(MeshShape shape) {
    // The first call builds all six meshes, whichever shape it asks for; later calls only copy a
    // pointer.
    static const MeshPtr cube = Cube(CubeUvLayout::EverySide);
    static const MeshPtr faceCube = Cube(CubeUvLayout::WholePicture);
    static const MeshPtr quad = Quad();
    static const MeshPtr plane = Plane(1.0f, 1.0f);
    static const MeshPtr cylinder = Cylinder();
    static const MeshPtr wedge = Wedge();
    switch (shape) {
        case MeshShape::Cube:
            return cube;
        case MeshShape::FaceCube:
            return faceCube;
        case MeshShape::Quad:
            return quad;
        case MeshShape::Plane:
            return plane;
        case MeshShape::Cylinder:
            return cylinder;
        case MeshShape::Wedge:
            return wedge;
        // None, End and values outside the enum have no mesh.
        default:
            return nullptr;
    }
}

}  // namespace rt
