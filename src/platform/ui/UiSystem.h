#pragma once
// The UI's part of the frame: touches in, drawing out.
//
// Pointer dispatch (once a frame, after the fixed steps): applies the fed input (InputFeed.h),
// then follows each finger of rt::Input separately. A finger going down is sent to the topmost
// element under it that takes touches (a Graphic with raycastTarget, see below), or rather to
// the first PointerHandler from that element up through its parents; moving off that element
// while held sends it "exit"; lifting sends "up" and, over the same element, "click". Under a
// DragHandler (a scroll view) a finger that moves the drag threshold becomes a drag: the pressed
// element gets "up" and no click. A held finger whose press went to something that does not
// take held fingers is handed over to an area that does as soon as that area is under it
// (PointerHandler::TakesHeldFingers). See PointerHandler.h and DragHandler.h.
//
// Hit testing: elements are ordered as drawn (canvases by sort order, then hierarchy order with
// later siblings on top); the topmost element whose rectangle (rotated and scaled as drawn, and
// inside every RectMask above it) contains the point wins, so a full-screen blocker image catches
// every touch. Inactive nodes, switched-off graphics, subtrees below a CanvasGroup that does not
// block raycasts, and subtrees at alpha 0 below a non-interactable group take no touches; a fully
// transparent graphic otherwise does.
//
// Drawing: when a frame is drawn (the renderer brings the list up to date, after the late
// updates) the UI walks the same elements and fills its draw list (registered with the
// renderer's Overlays while the system lives) back to front, with
// the groups' alpha applied and the masks' clip rectangles set. Grids are laid out during the
// walk. The walk reuses its buffers: in steady state a frame allocates nothing.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/loop/Backend.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/InputFeed.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiRect.h"

namespace rt {

class Canvas;
class DragHandler;
class Graphic;
class Node;
class PointerHandler;

class UiSystem : public EngineModule {
public:
    // The game sets its own threshold from the screen's density; this is the value until then.
    static constexpr int kDefaultDragThresholdPixels = 10;

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The live UI system (the last one made), or null.
    static UiSystem* Current() { return current_; }

    void OnPointerDispatch(Engine& engine) override;
    // Marks the draw list out of date: the frame's UI is settled.
    void OnLateUpdate(Engine& engine) override;

    // Appends the UI of every canvas for the current screen, back to front (window pixels).
    void FillDrawList(DrawList2D& out);
    // Refills the list the renderer shows now and returns it.
    const DrawList2D& BuildDrawList();
    // Fills of one list at most, should the glyph atlas keep growing (it doubles each time).
    static constexpr int kMaxFillsPerDraw = 8;
    // The list the renderer shows, filled from the last frame's UI (the renderer does the same
    // before it draws; a headless game that draws nothing never fills it).
    const DrawList2D& DrawList() {
        FillIfStale();
        return drawList_;
    }

    // Walks the UI now, as drawing and hit testing do: grids are laid out and the elements
    // listed, so positions read right after are the ones a touch would meet.
    void LayOut() { Rebuild(); }
    // The node of the topmost element taking touches at a game-view position, or null.
    Node* Raycast(glm::vec2 viewPosition);
    // Who a finger going down there would reach: the node of the first touch handler from the
    // topmost element up, else that element itself (a bare blocker), else null.
    Node* TouchTarget(glm::vec2 viewPosition);
    // The first active UI element named `name` (canvases in drawing order, each depth first), or,
    // for a name with '/', the active element at that path below a canvas root (the canvas's own
    // name may lead the path). Null when there is none.
    Node* FindElement(std::string_view nameOrPath) const;

    // Every button and toggle a tap at its centre would press now (active, interactable, not
    // flattened, not covered by a blocker or another element), topmost first.
    std::vector<Node*> TappableButtons();

    InputFeed& Feed() { return feed_; }
    // Pixels a finger must move from where it went down before a press becomes a drag; below 1
    // it counts as 1.
    void SetDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    int DragThreshold() const { return dragThreshold_; }
    // Whether the UI is following a finger with this id (held since its press).
    bool IsTracking(int64_t fingerId) const;

    // Handlers going away (their destructors call these).
    void Forget(PointerHandler* handler);
    void Forget(DragHandler* handler);

    // Elements of the last walk (drawable graphics on active nodes).
    int ElementCount() const { return static_cast<int>(elements_.size()); }

private:
    struct Element {
        Node* node;
        Graphic* graphic;
        glm::mat3 canvasFromLocal;
        glm::mat3 localFromCanvas;
        UiRect rect;
        float alpha;
        bool raycastable;
        bool clippedAway;
        glm::vec2 clipMin, clipMax;  // window pixels; equal: no clip
    };
    struct Walk {
        glm::mat3 canvasFromLocal{1.0f};
        UiRect rect;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
        bool hasClip = false;
        bool clippedAway = false;
        glm::vec2 clipMin{0.0f}, clipMax{0.0f};
    };
    struct Pointer {
        bool tracking = false;
        int64_t id = -1;
        int64_t pressFrame = -1;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        PointerHandler* pressHandler = nullptr;
        DragHandler* dragHandler = nullptr;
        bool dragging = false;
        bool exited = false;
        bool eligibleForClick = false;
    };

    void Rebuild();
    void EnsureBuilt();
    void FillIfStale();
    void Visit(Node& node, const Walk& parent, bool isRootCanvas);
    int HitTest(glm::vec2 viewPosition) const;
    Node* HitNode(glm::vec2 viewPosition);
    PointerEvent MakeEvent(const Pointer& p, glm::vec2 viewPosition, glm::vec2 delta, Node* hit) const;
    void Press(Pointer& p, int64_t id, glm::vec2 viewPosition);
    void Move(Pointer& p, glm::vec2 viewPosition, bool lifting = false);
    void Release(Pointer& p, glm::vec2 viewPosition);

    static inline UiSystem* current_ = nullptr;

    InputFeed feed_;
    int dragThreshold_ = kDefaultDragThresholdPixels;
    int64_t frame_ = 0;
    bool built_ = false;
    bool drawListStale_ = false;
    glm::mat3 windowFromCanvas_{1.0f};
    std::vector<Element> elements_;
    std::vector<Canvas*> canvases_;
    std::array<Pointer, Input::kMaxFingers> pointers_{};
    DrawList2D drawList_;
};

}  // namespace rt
