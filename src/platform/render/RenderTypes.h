#pragma once
// The render components scene files may name, with their scene-set fields:
//   MeshRenderer  shape (MeshShape: "Cube", "FaceCube", "Quad", "Plane"), color
//   Camera        fieldOfView, nearClipPlane, farClipPlane, backgroundColor, isMain, aspect
//   Light         color, intensity
//   BlobShadow    size, color, opacity, softness, groundHeight, follow (a node path)
// Meshes and shared materials made in code are given to the components by code.
namespace rt {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace rt
