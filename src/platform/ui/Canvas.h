#pragma once
// The root of a UI tree. The canvas is 1920 units high and as wide as the game view's aspect
// makes it: scale = view height / 1920 pixels per unit, width = view width / scale. Canvas space
// has its origin at the bottom left and y up; the game view has its origin at the top left and
// y down.
//
// Several canvases may be live (the splash, the screens, the play HUD); they draw in order of
// sortOrder, then of creation, each later one on top. A canvas under another canvas is drawn as
// part of the outer one, in hierarchy order. Inside a canvas, later siblings draw on top.
#include <glm/glm.hpp>
#include <vector>

#include "platform/loop/Screen.h"
#include "platform/scene/Component.h"

namespace rt {

class Canvas : public Component {
public:
    static constexpr float kReferenceHeight = 1920.0f;

    int sortOrder = 0;

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Whether no other canvas sits above this one.
    bool IsRoot() const;
    // Creation number, the tie-break of the draw order.
    uint64_t Serial() const { return serial_; }

    static float ScaleFor(const Screen& screen);
    static glm::vec2 SizeFor(const Screen& screen);
    static glm::vec2 ViewToCanvas(glm::vec2 viewPixels, const Screen& screen);
    static glm::vec2 CanvasToView(glm::vec2 canvasUnits, const Screen& screen);

    // Every canvas alive, in creation order.
    static const std::vector<Canvas*>& All();

protected:
    void OnAttached() override;

private:
    uint64_t serial_;
};

}  // namespace rt
