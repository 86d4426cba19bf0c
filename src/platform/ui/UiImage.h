#pragma once
// A coloured rectangle, optionally showing a sprite. Filled images show only a part of their
// width, from the left or the right edge (a stamina bar: fillAmount 0 to 1). The class is
// UiImage because rt::Image is already the name of CPU pixels; scene files call it "Image".
//
// A sprite is stretched over the whole rectangle, which suits the panel shapes; an icon sets
// preserveAspect, so that it is drawn as large as fits, centred, in its own proportions, however
// its rectangle comes out on a given view (anchors make rectangles that change shape).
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
    bool preserveAspect = false;

    // The part of the rectangle drawn (own space) and its texture coordinates: the sprite's
    // proportions first (preserveAspect), then the fill.
    void DrawnArea(const UiRect& rect, UiRect& area, glm::vec2& uvMin, glm::vec2& uvMax) const;
    void Emit(const UiDrawContext& context, DrawList2D& out) override;
};

}  // namespace rt
