/*
 * Cuts the rectangle and the texture coordinates by the same fraction, so a partly filled image is
 * cropped rather than squeezed, and draws the rest as one quad.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace rt {

void UiImage::FilledArea(const UiRect& rect, UiRect& area, glm::vec2& uvMin, glm::vec2& uvMax) const {
    area = rect;
    uvMin = sprite ? sprite.uvMin : glm::vec2(0.0f);
    uvMax = sprite ? sprite.uvMax : glm::vec2(1.0f);
    if (type != Type::Filled) return;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const float width = rect.Width() * fill;
    const float uvWidth = (uvMax.x - uvMin.x) * fill;
    if (fillOrigin == FillOrigin::Left) {
        area.max.x = rect.min.x + width;
        uvMax.x = uvMin.x + uvWidth;
    } else {
        // The right edge stays put: a width of 200 filled to 0.25 keeps the last 50 units, and u
        // from 0..1 becomes 0.75..1.
        area.min.x = rect.max.x - width;
        uvMin.x = uvMax.x - uvWidth;
    }
}

void UiImage::Emit(const UiDrawContext& context, DrawList2D& out) {
    UiRect area;
    glm::vec2 uvMin, uvMax;
    FilledArea(context.rect, area, uvMin, uvMax);
    // A fill of 0 ends here and adds no quad.
    if (area.Width() <= 0.0f || area.Height() <= 0.0f) return;
    context.AddQuad(out, area, uvMin, uvMax, DrawColor(context.groupAlpha), sprite.texture.get());
}

}  // namespace rt
