#pragma once
// A triangle mesh in memory, and (once the renderer has drawn it) its copy on the GPU.
// Shared by every MeshRenderer that shows it. Positions are in the object's local units; front
// faces wind clockwise seen from outside (the world is left-handed, y up). Shading is flat: the
// renderer takes each triangle's normal from its corners, so vertices need no normals.
// UVs have v going down the picture (v = 0 is the top row of the image).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};  // multiplies the material
    glm::vec2 uv{0.0f};
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    uint32_t version = 1;           // bump after changing the arrays

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    // A copy has the arrays but no GPU copy of its own yet.
    Mesh(const Mesh& other) : name(other.name), vertices(other.vertices), indices(other.indices) {}
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    // Adds a quad from four corners in clockwise order seen from its front (top-left, top-right,
    // bottom-right, bottom-left) with the UV rectangle [uvMin, uvMax] (v down).
    void AddQuad(const glm::vec3 corners[4], glm::vec2 uvMin, glm::vec2 uvMax,
                 glm::vec4 color = glm::vec4(1.0f));
    // Local bounds (min, max) of the vertices; zero for an empty mesh.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // Owned by the renderer.
    struct Gpu {
        uint32_t vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        uint32_t version = 0;
        uint64_t context = 0;
        int indexCount = 0;
        // The local bounds, kept for the version they were measured at.
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        uint32_t boundsVersion = 0;
        bool boundsKnown = false;
    };
    Gpu gpu;

private:
    void ReleaseGpu();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace rt
