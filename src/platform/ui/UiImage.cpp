/*
 * Turns an image into at most one quad: DrawnArea works out the rectangle and its texture
 * coordinates, and Emit passes them on with the tint.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace rt {
namespace {
// The largest rectangle of the sprite's width-to-height ratio inside `rect`, centred in it.
UiRect FitAspect(const UiRect& rect, float spriteAspect) {
    // The negated test also catches a NaN ratio. Past this line the divisions below have positive
    // divisors.
    if (!(spriteAspect > 0.0f) || rect.Width() <= 0.0f || rect.Height() <= 0.0f) return rect;
    glm::vec2 size = rect.Size();
    if (size.x / size.y > spriteAspect) {
        // A 200 by 100 rectangle (ratio 2) with a square sprite (ratio 1) keeps its height and
        // becomes 100 wide.
        size.x = size.y * spriteAspect;
    } else {
        size.y = size.x / spriteAspect;
    }
    const glm::vec2 centre = rect.Center();
    return {centre - size * 0.5f, centre + size * 0.5f};
}
}  // namespace

void UiImage::DrawnArea(const UiRect& rect, UiRect& area, glm::vec2& uvMin, glm::vec2& uvMax) const {
    area = preserveAspect ? FitAspect(rect, sprite.Aspect()) : rect;
    uvMin = sprite ? sprite.uvMin : glm::vec2(0.0f);
    uvMax = sprite ? sprite.uvMax : glm::vec2(1.0f);
    if (type != Type::Filled) return;
    // Area and texture range shrink by the same share, so the sprite is cut off, not squeezed:
    // 0.25 of a 200 wide area leaves 50.
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const float width = area.Width() * fill;
    const float uvWidth = (uvMax.x - uvMin.x) * fill;
    if (fillOrigin == FillOrigin::Left) {
        area.max.x = area.min.x + width;
        uvMax.x = uvMin.x + uvWidth;
    } else {
        area.min.x = area.max.x - width;
        uvMin.x = uvMax.x - uvWidth;
    }
}

void UiImage::Emit(const UiDrawContext& context, DrawList2D& out) {
    UiRect area;
    glm::vec2 uvMin, uvMax;
    DrawnArea(context.rect, area, uvMin, uvMax);
    if (area.Width() <= 0.0f || area.Height() <= 0.0f) return;
    context.AddQuad(out, area, uvMin, uvMax, DrawColor(context.groupAlpha), sprite.texture.get());
}

}  // namespace rt
