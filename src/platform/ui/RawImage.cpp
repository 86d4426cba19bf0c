#include "platform/ui/RawImage.h"

namespace rt {

void RawImage::Emit(const UiDrawContext& context, DrawList2D& out) {
    // Without a texture the rectangle shows its plain colour.
    context.AddQuad(out, context.rect, uvMin, uvMax, DrawColor(context.groupAlpha), texture.get());
}

}  // namespace rt
