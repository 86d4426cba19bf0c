/*
 * Fills a type registry in place with the render components and the shape enum, tying text names
 * to member pointers so that scene data can reach them by name.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace rt {

void RegisterRenderTypes(TypeRegistry& registry) {
    // Each text is tied to its enumerator by hand, None and End included, so a new shape has to be
    // added here too before it can be found by name.
    registry.Enum<MeshShape>("MeshShape", {{"None", MeshShape::None},
                                           {"Cube", MeshShape::Cube},
                                           {"FaceCube", MeshShape::FaceCube},
                                           {"Quad", MeshShape::Quad},
                                           {"Plane", MeshShape::Plane},
                                           {"Cylinder", MeshShape::Cylinder},
                                           {"Wedge", MeshShape::Wedge},
                                           {"End", MeshShape::End}});
    // Fields are given as pointers to members: renaming a member in C++ breaks the build here,
    // while the text beside it can stay as it is.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("color", &MeshRenderer::color);
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain)
        .Field("aspect", &Camera::aspect);
    registry.Register<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
    registry.Register<BlobShadow>("BlobShadow")
        .Field("size", &BlobShadow::size)
        .Field("color", &BlobShadow::color)
        .Field("opacity", &BlobShadow::opacity)
        .Field("softness", &BlobShadow::softness)
        .Field("groundHeight", &BlobShadow::groundHeight)
        .Field("follow", &BlobShadow::follow);
}

}  // namespace rt
