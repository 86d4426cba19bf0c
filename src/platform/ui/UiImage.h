#pragma once
// A coloured rectangle, optionally showing a sprite. Filled images show only a part of their
// width, from the left or the right edge (a stamina bar: fillAmount 0 to 1). The class is
// UiImage because rt::Image is already the name of CPU pixels; scene files call it "Image".
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace rt {

class UiImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillOrigin { Left, Right };

    Sprite sprite;
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // Filled only; clamped to 0..1 when drawn
    FillOrigin fillOrigin = FillOrigin::Left;

    // The part of the rectangle drawn (own space) and its texture coordinates.
    void FilledArea(const UiRect& rect, UiRect& area, glm::vec2& uvMin, glm::vec2& uvMax) const;
    void Emit(const UiDrawContext& context, DrawList2D& out) override;
};

}  // namespace rt
