#pragma once
// Draws a mesh with a material at its node's world transform.
#include <glm/glm.hpp>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/scene/Component.h"

namespace rt {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr meshToDraw, MaterialPtr material)
        : mesh(std::move(meshToDraw)), sharedMaterial(std::move(material)) {}

    std::string_view TypeName() const override { return "MeshRenderer"; }

    // The mesh to draw; when null, the built-in `shape` (scene files name shapes).
    MeshPtr mesh;
    MeshShape shape = MeshShape::None;
    // Shared with every other user of the material. Null: plain white, lit.
    MaterialPtr sharedMaterial;
    // This renderer's own tint, on top of the shared material (scene files colour boxes with it).
    glm::vec4 color{1.0f};
    bool enabled = true;

    const Mesh* DrawnMesh() const { return mesh ? mesh.get() : MeshBuilder::Shared(shape).get(); }
};

}  // namespace rt
