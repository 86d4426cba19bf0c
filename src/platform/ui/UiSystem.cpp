/*
 * Flattens the active root canvases into a list of elements, back to front, and uses that list
 * both to draw and to find what a finger touches. OnPointerDispatch turns finger states into
 * press, move and release calls on handlers; OnLateUpdate marks the draw list stale, and it is
 * refilled when something draws it. built_ tells whether the element list may be reused, and is
 * cleared around handler calls because a handler may change the scene. Handlers are held as bare
 * pointers across such calls, so Forget has to clear those that go away, and the fields are read
 * again after a call.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/loop/Engine.h"
#include "platform/loop/Screen.h"
#include "platform/render/Overlays.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiNodeParts.h"

namespace rt {
namespace {

constexpr size_t kElementsReserved = 1024;
constexpr size_t kQuadsReserved = 4096;

// A component that is not a Behaviour has no switch to turn it off, so it counts as enabled.
bool BehaviourEnabled(Component* component) {
    const auto* behaviour = dynamic_cast<Behaviour*>(component);
    return behaviour == nullptr || behaviour->Enabled();
}

// Climbs from the node towards the root and takes the nearest handler that is enabled and willing,
// so a touch on a button's label reaches the button. A null node gives null.
PointerHandler* FindPointerHandler(Node* node) {
    for (; node != nullptr; node = node->Parent())
        for (const auto& component : node->Components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get()))
                if (BehaviourEnabled(component.get()) && handler->ReceivesPointer()) return handler;
    return nullptr;
}

// Searched apart from the pointer handler, so one touch can press a button and still drag the
// scroll view around it.
DragHandler* FindDragHandler(Node* node) {
    for (; node != nullptr; node = node->Parent())
        for (const auto& component : node->Components())
            if (auto* handler = dynamic_cast<DragHandler*>(component.get()))
                if (BehaviourEnabled(component.get()) && handler->ReceivesDrag()) return handler;
    return nullptr;
}

// The two interfaces can sit at different addresses within one object; the cast to void* yields
// the start of the whole object, which can be compared.
bool SameObject(PointerHandler* a, DragHandler* b) {
    return a != nullptr && b != nullptr && dynamic_cast<void*>(a) == dynamic_cast<void*>(b);
}

glm::vec2 ViewOf(const Finger& finger) {
    return Screen::Current().WindowToView(finger.position);
}

}  // namespace

UiSystem::UiSystem() {
    current_ = this;
    elements_.reserve(kElementsReserved);
    canvases_.reserve(16);
    drawList_.Reserve(kQuadsReserved);
    // The list keeps this pointer and Overlays the list's address, so the system must stay where
    // it is in memory until its destructor has run.
    drawList_.SetFiller([](void* owner) { static_cast<UiSystem*>(owner)->FillIfStale(); }, this);
    Overlays::Current().Add(&drawList_);
}

UiSystem::~UiSystem() {
    Overlays::Current().Remove(&drawList_);
    // A system created later may have taken current_ over; that one must stay.
    if (current_ == this) current_ = nullptr;
}

bool UiSystem::IsTracking(int64_t fingerId) const {
    for (const Pointer& p : pointers_)
        if (p.tracking && p.id == fingerId) return true;
    return false;
}

// Clearing the field is how Move and Release learn, after a callback, that the handler has gone.
void UiSystem::Forget(PointerHandler* handler) {
    for (Pointer& p : pointers_)
        if (p.pressHandler == handler) p.pressHandler = nullptr;
}

// Losing the handler ends the drag as well, so no OnEndDrag follows.
void UiSystem::Forget(DragHandler* handler) {
    for (Pointer& p : pointers_)
        if (p.dragHandler == handler) {
            p.dragHandler = nullptr;
            p.dragging = false;
        }
}

// ---- the walk ----

void UiSystem::Rebuild() {
    elements_.clear();
    const Screen& screen = Screen::Current();
    const float scale = Canvas::ScaleFor(screen);
    // Canvas y runs up and window y down, so y is negated and shifted by the view's bottom edge.
    // With scale 0.5, offset 0 and height 960, canvas y 1920 lands at 0 and canvas y 0 at 960. glm
    // indexes columns, so [2] is the translation.
    windowFromCanvas_ = glm::mat3(1.0f);
    windowFromCanvas_[0] = glm::vec3(scale, 0.0f, 0.0f);
    windowFromCanvas_[1] = glm::vec3(0.0f, -scale, 0.0f);
    windowFromCanvas_[2] = glm::vec3(static_cast<float>(screen.offsetX),
                                     static_cast<float>(screen.offsetY + screen.height), 1.0f);

    canvases_.clear();
    for (Canvas* canvas : Canvas::All()) {
        const Node* node = canvas->GetNode();
        if (node != nullptr && node->ActiveInHierarchy() && canvas->IsRoot()) canvases_.push_back(canvas);
    }
    // Insertion sort: stable, and no allocation for a handful of canvases.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0; --j) {
            Canvas* a = canvases_[j - 1];
            Canvas* b = canvases_[j];
            // Canvases of equal sortOrder go by Serial, so their order does not depend on how
            // Canvas::All lists them.
            const bool after =
                a->sortOrder > b->sortOrder || (a->sortOrder == b->sortOrder && a->Serial() > b->Serial());
            if (!after) break;
            std::swap(canvases_[j - 1], canvases_[j]);
        }
    for (Canvas* canvas : canvases_)
        Visit(*canvas->GetNode(), Walk{}, true);
    built_ = true;
}

// Reuses the walk while built_ holds, so several hit tests in a row cost one walk if no handler
// ran between them.
void UiSystem::EnsureBuilt() {
    if (!built_) Rebuild();
}

// Goes depth first, adding a node's own graphics before its children's. That makes elements_ run
// back to front: FillDrawList reads it forwards, HitTest backwards.
void UiSystem::Visit(Node& node, const Walk& parent, bool isRootCanvas) {
    if (!node.ActiveSelf()) return;
    const UiNodeParts* parts = UiNodeParts::Of(&node);
    RectTransform* rect = parts ? parts->rect : nullptr;
    CanvasGroup* group = parts ? parts->group : nullptr;
    GridLayoutGroup* grid = parts ? parts->grid : nullptr;
    const bool mask = parts && parts->mask;
    const bool anyGraphic = parts && !parts->graphics.empty();

    // A copy, so what this node changes reaches its subtree but not its siblings.
    Walk w = parent;
    if (isRootCanvas) {
        const UiRect full{glm::vec2(0.0f), Canvas::SizeFor(Screen::Current())};
        // Local space has the pivot at its origin. A 1080 by 1920 canvas with pivot 0.5 gets the
        // rectangle (-540, -960) to (540, 960), moved by (540, 960), so canvas space starts at the
        // bottom left corner.
        const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
        const glm::vec2 size = full.Size();
        w.rect = {-size * pivot, size * (glm::vec2(1.0f) - pivot)};
        w.canvasFromLocal = Affine2D(size * pivot, 0.0f, glm::vec2(1.0f));
    } else if (rect) {
        // Measured against the parent's rectangle. A node without a RectTransform skips this and
        // hands its parent's rectangle and transform on to its children.
        const UiRect inParent = rect->RectIn(parent.rect);
        const glm::vec2 size = inParent.Size();
        w.rect = {-size * rect->pivot, size * (glm::vec2(1.0f) - rect->pivot)};
        w.canvasFromLocal =
            parent.canvasFromLocal * Affine2D(inParent.min + size * rect->pivot, node.LocalEulerAngles().z,
                                              glm::vec2(node.LocalScale()));
    }
    // Opacities multiply down the tree: 0.5 inside 0.5 gives 0.25. The two flags below can only be
    // switched off, so a group cannot undo what a group above it forbids.
    if (parts) w.alpha *= parts->fadeAlpha;
    if (group) {
        w.alpha *= group->alpha;
        if (!group->interactable) w.interactable = false;
        if (!group->blocksRaycasts) w.blocks = false;
    }
    // Must come before the children are visited, so that whatever the layout changes on them
    // counts in this same walk.
    if (grid) grid->Layout();

    if (anyGraphic) {
        // A fully transparent element still takes touches as long as its groups are interactable;
        // only transparent and non-interactable together let them through.
        const bool raycastable = w.blocks && !(w.alpha <= 0.0f && !w.interactable) && !w.clippedAway;
        // A flattened element (scale 0, say, before it pops in) covers no point: it takes no
        // touches, and what lies under it gets them.
        glm::mat3 localFromCanvas(1.0f);
        // The inverse is computed only for elements that can be touched. For others it stays the
        // identity, which HitTest does not read because it skips them.
        const bool invertible = raycastable && InverseAffine2D(w.canvasFromLocal, localFromCanvas);
        for (Graphic* graphic : parts->graphics) {
            if (!graphic->Enabled()) continue;
            const bool takesTouches = invertible && graphic->raycastTarget;
            elements_.push_back({&node, graphic, w.canvasFromLocal, localFromCanvas, w.rect, w.alpha,
                                 takesTouches, w.clippedAway, w.hasClip ? w.clipMin : glm::vec2(0.0f),
                                 w.hasClip ? w.clipMax : glm::vec2(0.0f)});
        }
    }

    // Comes after the node's own graphics were added, so the mask clips the children but not the
    // graphics on its own node.
    if (mask) {
        // The mask's screen-aligned box in window pixels, within any mask above it.
        const glm::mat3 windowFromLocal = windowFromCanvas_ * w.canvasFromLocal;
        const glm::vec2 corners[4] = {
            w.rect.min, {w.rect.min.x, w.rect.max.y}, w.rect.max, {w.rect.max.x, w.rect.min.y}};
        glm::vec2 lo = TransformPoint2D(windowFromLocal, corners[0]), hi = lo;
        // All four corners are needed because rotation can make any of them the outermost: a 100
        // by 100 mask turned by 45 degrees clips to a box about 141 wide.
        for (const glm::vec2& corner : corners) {
            const glm::vec2 p = TransformPoint2D(windowFromLocal, corner);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Nested masks intersect: 0 to 100 above and 50 to 150 here leave 50 to 100.
        if (w.hasClip) {
            lo = glm::max(lo, w.clipMin);
            hi = glm::min(hi, w.clipMax);
        }
        w.hasClip = true;
        w.clipMin = lo;
        w.clipMax = hi;
        // Nothing of the subtree can show (the draw list would read an empty box as "no clip").
        if (hi.x <= lo.x || hi.y <= lo.y) w.clippedAway = true;
    }

    // Later children are added later, so they draw over earlier ones and are hit first.
    for (int i = 0; i < node.ChildCount(); ++i)
        Visit(*node.Child(i), w, false);
}

// ---- hit testing ----

int UiSystem::HitTest(glm::vec2 viewPosition) const {
    const Screen& screen = Screen::Current();
    // Two forms of one point: clip boxes are in window pixels, while the element rectangles are
    // reached from canvas units.
    const glm::vec2 window =
        viewPosition + glm::vec2(static_cast<float>(screen.offsetX), static_cast<float>(screen.offsetY));
    const glm::vec2 canvasPoint = Canvas::ViewToCanvas(viewPosition, screen);
    // From the end, so the first match is the topmost element.
    for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
        const Element& e = elements_[static_cast<size_t>(i)];
        if (!e.raycastable) continue;
        // Equal corners mean no clip, as Visit stores zeros for both when there is no mask.
        if (e.clipMin != e.clipMax && (window.x < e.clipMin.x || window.x > e.clipMax.x ||
                                       window.y < e.clipMin.y || window.y > e.clipMax.y))
            continue;
        if (e.rect.Contains(TransformPoint2D(e.localFromCanvas, canvasPoint))) return i;
    }
    return -1;
}

// May answer from the walk already made; Raycast makes a new one first and so sees changes from
// outside the pointer code.
Node* UiSystem::HitNode(glm::vec2 viewPosition) {
    EnsureBuilt();
    const int index = HitTest(viewPosition);
    return index < 0 ? nullptr : elements_[static_cast<size_t>(index)].node;
}

Node* UiSystem::Raycast(glm::vec2 viewPosition) {
    Rebuild();
    return HitNode(viewPosition);
}

// Gives the node whose handler a press would reach, which may be an ancestor of the node hit.
// Without a handler it is the hit node itself, or null when nothing was hit.
Node* UiSystem::TouchTarget(glm::vec2 viewPosition) {
    Node* hit = Raycast(viewPosition);
    if (auto* component = dynamic_cast<Component*>(FindPointerHandler(hit))) return component->GetNode();
    return hit;
}

std::vector<Node*> UiSystem::TappableButtons() {
    Rebuild();
    // Gathered in full before any is tested, because TouchTarget rebuilds elements_ and would
    // change the list under this loop.
    std::vector<Node*> candidates;
    for (int i = static_cast<int>(elements_.size()) - 1; i >= 0; --i) {
        const Element& e = elements_[static_cast<size_t>(i)];
        if (!e.raycastable) continue;
        auto* selectable = dynamic_cast<Selectable*>(FindPointerHandler(e.node));
        if (selectable == nullptr || !selectable->IsInteractable()) continue;
        Node* node = selectable->GetNode();
        // A button with a background and a label is met once for each graphic but listed once.
        if (std::find(candidates.begin(), candidates.end(), node) == candidates.end())
            candidates.push_back(node);
    }
    // Taken where the driver's tap presses: the centre of the button's rectangle.
    std::vector<Node*> buttons;
    for (Node* node : candidates) {
        const RectTransform* rect = UiNodeParts::RectOf(node);
        if (rect && TouchTarget(rect->ViewCenter()) == node) buttons.push_back(node);
    }
    return buttons;
}

// ---- pointer dispatch ----

PointerEvent UiSystem::MakeEvent(const Pointer& p, glm::vec2 viewPosition, glm::vec2 delta, Node* hit) const {
    PointerEvent e;
    e.fingerId = p.id;
    e.position = viewPosition;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    e.canvasPosition = Canvas::ViewToCanvas(viewPosition, Screen::Current());
    e.hit = hit;
    return e;
}

// Both handlers are looked up and stored before either is called. The second is tested after the
// first call, as that call may have made Forget clear it.
void UiSystem::Press(Pointer& p, int64_t id, glm::vec2 viewPosition) {
    Node* hit = HitNode(viewPosition);
    p = Pointer{};
    p.tracking = true;
    p.id = id;
    p.pressFrame = frame_;
    p.pressPosition = p.lastPosition = viewPosition;
    p.pressHandler = FindPointerHandler(hit);
    p.dragHandler = FindDragHandler(hit);
    p.eligibleForClick = true;
    const PointerEvent e = MakeEvent(p, viewPosition, glm::vec2(0.0f), hit);
    // Handlers may change the scene: look again before the next use of the walk.
    if (p.dragHandler) {
        p.dragHandler->OnInitializePotentialDrag(e);
        built_ = false;
    }
    if (p.pressHandler) {
        p.pressHandler->OnPointerDown(e);
        built_ = false;
    }
}

// The order matters: a drag may begin and take the touch first, then the drag moves, then a held
// finger may pass to another area, and last comes leaving the pressed element.
void UiSystem::Move(Pointer& p, glm::vec2 viewPosition, bool lifting) {
    const glm::vec2 delta = viewPosition - p.lastPosition;
    p.lastPosition = viewPosition;
    Node* hit = HitNode(viewPosition);
    PointerHandler* under = FindPointerHandler(hit);
    const PointerEvent e = MakeEvent(p, viewPosition, delta, hit);

    if (p.dragHandler && !p.dragging) {
        const glm::vec2 moved = viewPosition - p.pressPosition;
        // A finger that has not moved never starts a drag, whatever the threshold (a density the
        // platform does not know gives 0), or no tap in a scroll view would ever click.
        const float threshold = static_cast<float>(std::max(dragThreshold_, 1));
        // Compares squares to avoid a root: with threshold 10, a move of (6, 8) gives 36 + 64 =
        // 100 and starts the drag. ReceivesDrag is asked again since the answer may have changed
        // since the press.
        if (glm::dot(moved, moved) >= threshold * threshold && p.dragHandler->ReceivesDrag()) {
            p.dragging = true;
            p.eligibleForClick = false;
            // The drag takes the touch over from what was pressed.
            if (p.pressHandler && !SameObject(p.pressHandler, p.dragHandler)) {
                // The field is emptied before the call, so the pressed handler gets its
                // OnPointerUp just once and Release finds nothing to click.
                PointerHandler* pressed = p.pressHandler;
                p.pressHandler = nullptr;
                pressed->OnPointerUp(e);
            }
            // Tested again: OnPointerUp may have led to the drag handler being forgotten.
            if (p.dragHandler) p.dragHandler->OnBeginDrag(e);
            built_ = false;
        }
    }
    // Also runs in the call that began the drag, so OnBeginDrag is followed at once by OnDrag. The
    // delta covers the step since the last position, not the way from the press.
    if (p.dragging && p.dragHandler && delta != glm::vec2(0.0f)) {
        p.dragHandler->OnDrag(e);
        built_ = false;
    }
    // Not done while lifting, or a finger would press a new area just as it leaves the screen. A
    // finger that went down on nothing may enter too, but one held by an area that takes held
    // fingers stays with it.
    if (!lifting && !p.dragging && under != nullptr && under != p.pressHandler && under->TakesHeldFingers() &&
        (p.pressHandler == nullptr || !p.pressHandler->TakesHeldFingers())) {
        // The held finger now lies on an area that takes held fingers: it is pressed there, and
        // what it went down on lets it go without a click.
        if (PointerHandler* before = p.pressHandler) {
            p.pressHandler = nullptr;
            // Skipped if the finger had already left, so one departure gives one exit call.
            if (!p.exited) before->OnPointerExit(e);
            before->OnPointerUp(e);
        }
        p.pressHandler = under;
        // With no drag handler left, this touch can no longer turn into a drag.
        p.dragHandler = nullptr;
        p.exited = false;
        p.eligibleForClick = false;
        under->OnPointerDown(e);
        built_ = false;
        return;
    }
    if (p.pressHandler) {
        if (under != p.pressHandler) {
            if (!p.exited) {
                p.exited = true;
                p.pressHandler->OnPointerExit(e);
                built_ = false;
            }
        } else {
            // Coming back calls nothing but leaves the click possible, so a finger may slide off a
            // button, return and lift to click it.
            p.exited = false;
        }
    }
}

void UiSystem::Release(Pointer& p, glm::vec2 viewPosition) {
    // Delivers the last stretch of movement first, so a drag or an exit that happens on the final
    // step is still reported.
    Move(p, viewPosition, true);
    // Looked up again because handlers called by Move may have changed what lies under the finger.
    Node* hit = HitNode(viewPosition);
    PointerHandler* under = FindPointerHandler(hit);
    const PointerEvent e = MakeEvent(p, viewPosition, glm::vec2(0.0f), hit);
    if (PointerHandler* pressed = p.pressHandler) {
        pressed->OnPointerUp(e);
        built_ = false;
        // Still alive (not forgotten) and lifted over the element it went down on.
        if (p.pressHandler == pressed && p.eligibleForClick && under == pressed) pressed->OnPointerClick(e);
    }
    if (p.dragging && p.dragHandler) {
        p.dragHandler->OnEndDrag(e);
        built_ = false;
    }
    p = Pointer{};
}

void UiSystem::OnPointerDispatch(Engine& engine) {
    // Must come first: the loop below reads the finger states that the feed brings up to date.
    feed_.Apply(Input::Current(), Screen::Current(), engine.GetBackend().IsHeadless());
    frame_ = engine.GetTime().frameCount;
    built_ = false;
    const auto& fingers = Input::Current().Fingers();
    for (size_t i = 0; i < pointers_.size(); ++i) {
        // Pointer i follows finger slot i; the id tells whether the slot still holds the same
        // finger.
        Pointer& p = pointers_[i];
        const Finger& f = fingers[i];
        if (p.tracking) {
            if (f.id != p.id || !f.down) {
                // When the slot has passed to another finger, its position is not ours, so the
                // release uses the last one known.
                Release(p, f.id == p.id ? ViewOf(f) : p.lastPosition);
            } else if (f.pressedThisFrame && f.releasedThisFrame && p.pressFrame != frame_) {
                Release(p, p.lastPosition);  // lifted and put down again within one frame
            } else {
                Move(p, ViewOf(f));
            }
        }
        // Reached after a release as well, so a finger that took over the slot is pressed in the
        // same pass. The pressFrame test keeps one press from being handled twice in a frame.
        if (!p.tracking && f.id >= 0 && f.pressedThisFrame && p.pressFrame != frame_) {
            Press(p, f.id, ViewOf(f));
            if (!f.down) Release(p, ViewOf(f));  // down and up within one frame: a tap
            // Set again because Release resets the whole pointer, pressFrame included.
            p.pressFrame = frame_;
        }
    }
}

// ---- drawing ----

void UiSystem::FillDrawList(DrawList2D& out) {
    // Walks anew even if built_ is set, since the scene may have moved after the pointers were
    // handled.
    Rebuild();
    UiDrawContext context;
    for (const Element& e : elements_) {
        // Transparent elements stay in elements_ for hit testing and are left out only here.
        if (e.clippedAway || e.alpha <= 0.0f) continue;
        context.rect = e.rect;
        context.windowFromLocal = windowFromCanvas_ * e.canvasFromLocal;
        context.groupAlpha = e.alpha;
        context.clipMin = e.clipMin;
        context.clipMax = e.clipMax;
        e.graphic->Emit(context, out);
    }
}

void UiSystem::OnLateUpdate(Engine&) {
    // The frame's UI is final now; the list is filled from it when something draws it.
    drawListStale_ = true;
}

// Called by the draw list through its filler. Drawing the list again before the next late update
// reuses the quads.
void UiSystem::FillIfStale() {
    if (drawListStale_) BuildDrawList();
}

const DrawList2D& UiSystem::BuildDrawList() {
    // A text drawing a new letter may grow the glyph atlas that all texts share, which moves the
    // texture coordinates of every text quad made before it: the list is filled again until the
    // atlas stays as it is (it grows a handful of times in a whole game).
    for (int fill = 0; fill < kMaxFillsPerDraw; ++fill) {
        // If the count goes from 3 to 4 during a fill, the list is filled once more; if it stays
        // at 4, the loop ends. kMaxFillsPerDraw bounds the repeats.
        const uint32_t growths = GlyphAtlas::Growths();
        drawList_.Clear();
        FillDrawList(drawList_);
        if (GlyphAtlas::Growths() == growths) break;
    }
    drawListStale_ = false;
    return drawList_;
}

// ---- lookup ----

namespace {

// Tests a node before its children and skips inactive subtrees. A node without a RectTransform
// cannot match, but its children are still searched.
Node* FindActiveByName(Node* node, std::string_view name) {
    if (!node->ActiveSelf()) return nullptr;
    if (node->Name() == name && UiNodeParts::RectOf(node)) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FindActiveByName(node->Child(i), name)) return found;
    return nullptr;
}

}  // namespace

// Searches the node tree itself, not elements_, so it needs no walk and also finds nodes without a
// graphic.
Node* UiSystem::FindElement(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    // Drawing order, as the player sees the canvases.
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::All())
        if (canvas->GetNode() && canvas->GetNode()->ActiveInHierarchy() && canvas->IsRoot())
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Canvas* canvas : canvases) {
        Node* root = canvas->GetNode();
        if (!isPath) {
            if (Node* found = FindActiveByName(root, nameOrPath)) return found;
            continue;
        }
        Node* found = root->Find(nameOrPath);
        const std::string_view rootName = root->Name();
        // The path may begin with the root's own name: under root "Canvas", "Canvas/Home Panel" is
        // looked up as "Home Panel". The size test makes sure something follows the slash.
        if (found == nullptr && nameOrPath.size() > rootName.size() + 1 &&
            nameOrPath.substr(0, rootName.size()) == rootName && nameOrPath[rootName.size()] == '/')
            found = root->Find(nameOrPath.substr(rootName.size() + 1));
        // An inactive match does not end the search; the next canvas may hold an active node at
        // the same path.
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

}  // namespace rt
