/*
 * Edits a mesh's arrays in memory and passes its GL names to GpuReleaseQueue when it dies. The
 * edits made here raise version, so a copy uploaded earlier can be recognised as out of date.
 */
#include "platform/render/Mesh.h"

#include "platform/render/GpuReleaseQueue.h"

namespace rt {

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    indices = other.indices;
    // This mesh keeps its own GL names and counts its own version onwards. Copying the other's
    // version could match gpu.version and hide the change.
    version += 1;
    return *this;
}

Mesh::~Mesh() {
    ReleaseGpu();
}

void Mesh::ReleaseGpu() {
    GpuReleaseQueue::Release(gpu.context, GpuObject::VertexArray, gpu.vertexArray);
    GpuReleaseQueue::Release(gpu.context, GpuObject::Buffer, gpu.vertexBuffer);
    GpuReleaseQueue::Release(gpu.context, GpuObject::Buffer, gpu.indexBuffer);
    // Zeroed names make a repeated call queue nothing.
    gpu = Gpu();
}

void Mesh::AddQuad(const glm::vec3 corners[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({corners[0], color, {uvMin.x, uvMin.y}});
    vertices.push_back({corners[1], color, {uvMax.x, uvMin.y}});
    vertices.push_back({corners[2], color, {uvMax.x, uvMax.y}});
    vertices.push_back({corners[3], color, {uvMin.x, uvMax.y}});
    // Two triangles share the diagonal from corner 0 to corner 2 and keep the corners' winding.
    // With 4 vertices already present the indices are 4 5 6 and 4 6 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    version += 1;
}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    glm::vec3 m = vertices[0].position;
    for (const MeshVertex& v : vertices)
        m = glm::min(m, v.position);
    return m;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 m = vertices[0].position;
    for (const MeshVertex& v : vertices)
        m = glm::max(m, v.position);
    return m;
}

}  // namespace rt
