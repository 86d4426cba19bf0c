#pragma once
// What a graphic needs to put itself into the draw list: its rectangle, the transform from its
// own space to window pixels, the opacity of the groups above it and the clip of the masks.
#include <glm/glm.hpp>

#include "platform/render/DrawList2D.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/UiRect.h"

namespace rt {

struct UiDrawContext {
    UiRect rect;                             // own space (pivot at the origin), canvas units
    glm::mat3 windowFromLocal{1.0f};         // own space -> window pixels (y down)
    float groupAlpha = 1.0f;                 // product of the CanvasGroup alphas above
    glm::vec2 clipMin{0.0f}, clipMax{0.0f};  // window pixels; empty = no clip

    // Appends a quad covering `local` (own space, y up); uv runs v down from the quad's top edge.
    void AddQuad(DrawList2D& out, const UiRect& local, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                 const Texture* texture) const {
        Quad2D quad;
        quad.corners[0] = TransformPoint2D(windowFromLocal, {local.min.x, local.max.y});
        quad.corners[1] = TransformPoint2D(windowFromLocal, {local.max.x, local.max.y});
        quad.corners[2] = TransformPoint2D(windowFromLocal, {local.max.x, local.min.y});
        quad.corners[3] = TransformPoint2D(windowFromLocal, {local.min.x, local.min.y});
        quad.uvMin = uvMin;
        quad.uvMax = uvMax;
        quad.color = color;
        quad.texture = texture;
        quad.clipMin = clipMin;
        quad.clipMax = clipMax;
        out.Add(quad);
    }
};

}  // namespace rt
