#pragma once
// Something the UI draws in its node's rectangle: an image, a raw texture, a text. A graphic with
// raycastTarget set takes touches over its rectangle, even when fully transparent (that is how an
// invisible blocker works); switched off (SetEnabled(false)) it neither draws nor takes touches.
#include <glm/glm.hpp>

#include "platform/render/DrawList2D.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiDrawContext.h"

namespace rt {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    Graphic() = default;
    ~Graphic() override;
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Multiplies the colour; buttons and toggles set it to show their state.
    glm::vec4 tint{1.0f};
    // The colour drawn: colour x tint, alpha also x the groups' alpha.
    glm::vec4 DrawColor(float groupAlpha) const {
        glm::vec4 c = color * tint;
        c.a *= groupAlpha;
        return c;
    }

    RectTransform* GetRectTransform() const;

    // Appends this graphic's quads, back to front.
    virtual void Emit(const UiDrawContext& context, DrawList2D& out) = 0;

protected:
    void OnAttached() override;

private:
    bool enabled_ = true;
};

}  // namespace rt
