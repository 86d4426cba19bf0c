#pragma once
// A texture shown as it is, over the whole rectangle: render targets (the end-of-play screenshot)
// and downloaded pictures. uvMin/uvMax pick the part shown (v down, rows from the top).
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace rt {

class RawImage : public Graphic {
public:
    TexturePtr texture;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};

    void Emit(const UiDrawContext& context, DrawList2D& out) override;
};

}  // namespace rt
