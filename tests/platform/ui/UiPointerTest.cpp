/*
 * Checks the path of a touch: from the input feed, through the hit test, to the handler that hears
 * it, and on to scroll views that take a touch over as a drag. Input fed between frames takes
 * effect in the next Step, so the helpers Press, MoveTo and Release run one frame each. Points are
 * given from the canvas centre with y up. Handlers record what they hear in order, and buttons
 * count clicks. The scroll tests share one scroll view built by their fixture, and a grid layout
 * test closes the set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

namespace rt {
namespace {

// Writes down every event it hears, like the play screen's touch halves.
class PointerRecorder : public Behaviour, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
    void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
    void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
    // Kept in the order heard, so a test can compare the whole sequence and also notice a repeated
    // or unexpected event.
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

class UiPointerTest : public test::UiFixture {
protected:
    // The image gives the hit test something to find, and the recorder on the same node receives
    // the events.
    PointerRecorder* AddArea(Node* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        Node* node = AddElement(parent, name, position, size);
        AddImage(node, glm::vec4(0.0f));  // invisible, still takes touches
        return node->AddComponent<PointerRecorder>();
    }
};

// Counts what the game's per-frame code sees of the fed input.
class InputWatcher : public Behaviour {
public:
    // Adds up over frames: a press flag that stayed set for two frames would be counted twice.
    void Update() override {
        for (const Finger& f : Input::Current().Fingers()) {
            presses += f.pressedThisFrame ? 1 : 0;
            releases += f.releasedThisFrame ? 1 : 0;
        }
        escapes += Input::Current().KeyPressed(Key::Escape) ? 1 : 0;
    }
    int presses = 0, releases = 0, escapes = 0;
};

TEST_F(UiPointerTest, FedInputIsSeenInExactlyOneFrame) {
    auto* watcher = Make<InputWatcher>();
    ui.Feed().PressFinger(7, View({0, 0}));
    ui.Feed().PressKey(Key::Escape);
    // Five frames, though one would deliver the input, so that an event repeated in a later frame
    // shows up in the counts.
    Step(5);
    EXPECT_EQ(watcher->presses, 1);
    EXPECT_EQ(watcher->escapes, 1);
    EXPECT_EQ(Input::Current().FingerCount(), 1) << "still held";
    // A release can be fed without a position.
    ui.Feed().ReleaseFinger(7);
    ui.Feed().ReleaseKey(Key::Escape);
    Step(5);
    EXPECT_EQ(watcher->releases, 1);
    EXPECT_EQ(Input::Current().FingerCount(), 0);
}

TEST_F(UiPointerTest, TopmostElementTakesTheTouch) {
    Button* below = AddButton(canvasNode, "Below", {0, 0}, {400, 400});
    Button* above = AddButton(canvasNode, "Above", {100, 0}, {400, 400});  // later sibling: on top
    // Below covers x -200..200 and Above -100..300, so 150 lies in both and -150 in Below alone.
    Tap({150, 0});
    EXPECT_EQ(above->ClickCount(), 1);
    EXPECT_EQ(below->ClickCount(), 0);
    Tap({-150, 0});  // only the lower one is there
    EXPECT_EQ(below->ClickCount(), 1);
    EXPECT_EQ(ui.Raycast(View({150, 0}))->Name(), "Above");
    EXPECT_EQ(ui.Raycast(View({900, 0})), nullptr) << "outside the canvas' elements nothing is hit";
}

TEST_F(UiPointerTest, LabelPassesItsTouchToItsButton) {
    Button* button = AddButton(canvasNode, "Play Btn", {0, 0}, {300, 120});
    AddImage(AddFull(button->GetNode(), "Icon"));
    Tap({0, 0});
    EXPECT_EQ(button->ClickCount(), 1);
    // Here the target is the node that handles the touch. The icon has an image but no handler, so
    // the touch goes up the tree to the button.
    EXPECT_EQ(ui.TouchTarget(View({0, 0}))->Name(), "Play Btn");
}

TEST_F(UiPointerTest, BlockerCatchesEveryTouch) {
    Button* button = AddButton(canvasNode, "Play Btn", {0, 0}, {300, 120});
    Node* blocker = AddFull(canvasNode, "Blocker");
    // The blocker has no handler either. Its touch may go up to its parents but not across to the
    // button beneath, which is a sibling.
    AddImage(blocker, glm::vec4(0.0f));  // fully transparent, still blocking
    Tap({0, 0});
    EXPECT_EQ(button->ClickCount(), 0);
    EXPECT_EQ(ui.Raycast(View({0, 0})), blocker);
    blocker->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(button->ClickCount(), 1) << "a hidden blocker blocks nothing";
}

// A flattened element maps every point onto its own centre: it must not take the touches of
// the whole screen while it waits at scale 0 for its pop-in.
TEST_F(UiPointerTest, FlattenedElementTakesNoTouchAndWhatIsUnderGetsIt) {
    // Under reaches 60 up from the centre and Pop In covers y 200..400. They do not overlap, so a
    // tap at the centre can reach Pop In just through a faulty hit test.
    Button* under = AddButton(canvasNode, "Under", {0, 0}, {300, 120});
    Button* popIn = AddButton(canvasNode, "Pop In", {0, 300}, {200, 200});  // on top, elsewhere
    // The flag tells which node gets the scale: the button itself or the parent it is moved under.
    const struct {
        const char* what;
        glm::vec3 scale;
        bool onParent;
    } cases[] = {
        {"scale 0", glm::vec3(0.0f), false},
        {"scale 0 across only", glm::vec3(0.0f, 1.0f, 1.0f), false},
        {"scale 0 up only", glm::vec3(1.0f, 0.0f, 1.0f), false},
        {"a parent at scale 0", glm::vec3(0.0f), true},
    };
    // Covers the whole canvas, so the button keeps its place when it is moved under it.
    Node* parent = AddFull(canvasNode, "Parent");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = popIn->GetNode();
        // The parent is changed first and both scales are then set, one of them back to 1, so
        // nothing of the previous case remains.
        node->SetParent(c.onParent ? parent : canvasNode);
        parent->SetLocalScale(c.onParent ? c.scale : glm::vec3(1.0f));
        node->SetLocalScale(c.onParent ? glm::vec3(1.0f) : c.scale);
        // The count runs on through the cases, so each one compares with its own starting value.
        const int before = under->ClickCount();
        Tap({0, 0});
        EXPECT_EQ(under->ClickCount(), before + 1) << "the touch goes to what lies under";
        EXPECT_EQ(ui.Raycast(View({0, 0})), under->GetNode());
        EXPECT_EQ(ui.Raycast(View({0, 300})), nullptr) << "not even its own centre";
        EXPECT_EQ(popIn->ClickCount(), 0);
    }
    popIn->GetNode()->SetParent(canvasNode);
    // 200 x 0.001 leaves a square 0.2 wide around (0, 300): its exact centre is hit, while the
    // canvas centre 300 away is not.
    popIn->GetNode()->SetLocalScale(glm::vec3(0.001f));  // tiny but not flat: its own tiny square
    EXPECT_EQ(ui.Raycast(View({0, 300})), popIn->GetNode());
    EXPECT_EQ(ui.Raycast(View({0, 0})), under->GetNode());
    popIn->GetNode()->SetLocalScale(glm::vec3(1.0f));
    Tap({0, 300});
    EXPECT_EQ(popIn->ClickCount(), 1) << "popped in, it takes touches again";
}

TEST_F(UiPointerTest, GroupsDecideWhoReacts) {
    Node* panel = AddFull(canvasNode, "Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* inPanel = AddButton(panel, "In Panel", {0, 0}, {300, 120});
    Button* under = AddButton(canvasNode, "Under", {0, 0}, {300, 120});
    // Under was added last and would lie on top. As the first child it is drawn and hit after the
    // panel's button.
    under->GetNode()->SetSiblingIndex(0);  // drawn first, below the panel

    group->interactable = false;  // still catches the touch, but does not react
    Tap({0, 0});
    EXPECT_EQ(inPanel->ClickCount(), 0);
    EXPECT_EQ(under->ClickCount(), 0);
    EXPECT_FALSE(inPanel->IsInteractable());

    // Unlike an image with a transparent colour, which still blocks, a group with alpha 0 that is
    // also not interactable lets the touch through.
    group->alpha = 0.0f;  // faded out and not interactable: as good as gone
    Tap({0, 0});
    EXPECT_EQ(under->ClickCount(), 1);

    group->alpha = 1.0f;
    group->interactable = true;
    // The group reacts again, but the hit test now skips its elements, so Under gets its second
    // click.
    group->blocksRaycasts = false;  // touches pass through the panel
    Tap({0, 0});
    EXPECT_EQ(under->ClickCount(), 2);
    EXPECT_EQ(inPanel->ClickCount(), 0);

    group->blocksRaycasts = true;
    // The button does not click, yet its image still catches the touch, so the count of Under
    // stays at 2.
    inPanel->interactable = false;  // the button's own switch
    Tap({0, 0});
    EXPECT_EQ(inPanel->ClickCount(), 0);
    EXPECT_EQ(under->ClickCount(), 2);
}

TEST_F(UiPointerTest, PressDraggedOutOfAButtonExitsReleasesAndDoesNotClick) {
    PointerRecorder* area = AddArea(canvasNode, "Right Half", {270, 0}, {540, 1920});
    PointerRecorder* other = AddArea(canvasNode, "Left Half", {-270, 0}, {540, 1920});
    Press({300, 0});
    MoveTo({350, 100});  // still inside
    EXPECT_EQ(area->events, (Events{"down"}));
    // The right half begins at x 0, so -300 is outside it. The exit is heard once; the further
    // move to -320 adds no second one.
    MoveTo({-300, 0});  // out, into the other half
    MoveTo({-320, 0});
    Release({-320, 0});
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(area->events, (Events{"down", "exit", "up"}));
    EXPECT_TRUE(other->events.empty()) << "no press is reported where the finger slid to";
}

TEST_F(UiPointerTest, ReleaseOverThePressedElementClicks) {
    PointerRecorder* area = AddArea(canvasNode, "Area", {0, 0}, {400, 400});
    Press({0, 0});
    MoveTo({300, 0});  // out
    MoveTo({10, 0});   // and back in
    Release({10, 0});
    // The click depends on where the finger is lifted, not on the way there. The area reaches x
    // 200, so 300 was outside and 10 is inside again. Its up comes before its click.
    EXPECT_EQ(area->events, (Events{"down", "exit", "up", "click"}));
    Button* button = AddButton(canvasNode, "Btn", {0, 500}, {200, 100});
    Press({0, 500});
    EXPECT_TRUE(button->IsPressed());
    MoveTo({0, 800});
    // Leaving the button ends its pressed state while the finger is still down.
    EXPECT_FALSE(button->IsPressed());
    Release({0, 800});
    EXPECT_EQ(button->ClickCount(), 0);
}

TEST_F(UiPointerTest, EachFingerIsFollowedOnItsOwn) {
    PointerRecorder* left = AddArea(canvasNode, "Left", {-270, 0}, {540, 1920});
    PointerRecorder* right = AddArea(canvasNode, "Right", {270, 0}, {540, 1920});
    Press({300, 0}, 1);
    Press({-300, 0}, 2);
    // Both fingers are followed at once, each with the element it pressed.
    EXPECT_TRUE(ui.IsTracking(1) && ui.IsTracking(2));
    // The finger that came down last goes up first, so a release applied to the wrong finger would
    // show in the other half's events.
    Release({-300, 0}, 2);
    EXPECT_EQ(left->events, (Events{"down", "up", "click"}));
    EXPECT_EQ(right->events, (Events{"down"})) << "lifting one finger leaves the other held";
    Release({300, 0}, 1);
    EXPECT_EQ(right->events, (Events{"down", "up", "click"}));
    EXPECT_FALSE(ui.IsTracking(1));
}

TEST_F(UiPointerTest, DisabledHandlerIsPassedOver) {
    PointerRecorder* outer = AddArea(canvasNode, "Outer", {0, 0}, {400, 400});
    PointerRecorder* inner = AddArea(outer->GetNode(), "Inner", {0, 0}, {100, 100});
    // Just the recorder is disabled. The inner image can still be hit, and the touch then goes up
    // to the outer recorder.
    inner->SetEnabled(false);
    Tap({0, 0});
    EXPECT_TRUE(inner->events.empty());
    EXPECT_EQ(outer->events, (Events{"down", "up", "click"}));
}

TEST_F(UiPointerTest, ElementHiddenUnderAHeldFingerStillHearsTheRelease) {
    PointerRecorder* area = AddArea(canvasNode, "Right Half", {0, 0}, {400, 400});
    Press({0, 0});
    // Hiding the element counts as the finger leaving it. The release is still reported, to
    // balance the down, but there is no click because the element is no longer under the finger.
    area->GetNode()->SetActive(false);
    Step();
    Release({0, 0});
    EXPECT_EQ(area->events, (Events{"down", "exit", "up"}));
}

TEST_F(UiPointerTest, HandlerDestroyedWhileHeldIsForgotten) {
    PointerRecorder* area = AddArea(canvasNode, "Area", {0, 0}, {400, 400});
    Press({0, 0});
    // From here on the area pointer must not be used, so the test asks the UI system alone whether
    // the finger was let go.
    area->GetNode()->Destroy();
    Release({0, 0});  // must not reach the dead handler
    EXPECT_FALSE(ui.IsTracking(0));
}

// A scroll view: a 600 x 800 viewport, a content 600 x 2000 tall with a button at its top.
class ScrollTest : public UiPointerTest {
protected:
    ScrollTest() {
        // Set to a fixed number of pixels, so the distances in the tests do not depend on the
        // screen's density.
        ui.SetDragThreshold(25);
        Node* view = AddElement(canvasNode, "Scroll View", {0, 0}, {600, 800});
        scroll = view->AddComponent<ScrollRect>();
        Node* port = AddFull(view, "Viewport");
        port->AddComponent<RectMask>();
        // Gives the viewport something to hit, so a drag can also start beside the button. The
        // mask alone draws nothing and has no image.
        AddImage(port, glm::vec4(0.0f));
        Node* content = port->CreateChild("Content");
        auto* rect = content->AddComponent<RectTransform>();
        // Anchored to the viewport's top edge with the pivot at the content's own top: position 0
        // shows the top, and a larger y moves the content up to show what is further down. A width
        // of 0 in sizeDelta means as wide as the viewport.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {0, 2000};
        scroll->viewport = port->GetComponent<RectTransform>();
        scroll->content = rect;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        button = AddButton(content, "Item", {0, 0}, {200, 100});
        auto* b = button->GetNode()->GetComponent<RectTransform>();
        // AddButton anchors to the parent's centre, so the anchors are moved to the content's top
        // edge before the position is set.
        b->anchorMin = b->anchorMax = {0.5f, 1};
        b->anchoredPosition = {0, -100};  // centred 100 below the content's top: canvas y 1260 - 100
    }
    // The viewport's top is 400 above the centre and the button 100 below that. This holds while
    // the content is at position 0.
    glm::vec2 ButtonPoint() const { return {0, 300}; }  // from the canvas centre
    ScrollRect* scroll = nullptr;
    Button* button = nullptr;
};

TEST_F(ScrollTest, DragBeyondTheThresholdScrollsAndDoesNotClick) {
    scroll->inertia = false;  // so the content stops where the finger left it
    Press(ButtonPoint());
    EXPECT_TRUE(button->IsPressed());
    // 30 pixels is past the threshold of 25, so this move starts the drag.
    MoveTo(ButtonPoint() + glm::vec2(0, 30));
    MoveTo(ButtonPoint() + glm::vec2(0, 200));
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FALSE(button->IsPressed()) << "the drag took the touch over";
    Release(ButtonPoint() + glm::vec2(0, 200));
    EXPECT_EQ(button->ClickCount(), 0);
    // The content follows the whole way from the press, including the part spent on crossing the
    // threshold.
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 200.0f, 1e-3f);
}

TEST_F(ScrollTest, SmallWobbleIsStillATap) {
    Press(ButtonPoint());
    MoveTo(ButtonPoint() + glm::vec2(0, 24));  // under 25 pixels
    Release(ButtonPoint() + glm::vec2(0, 24));
    EXPECT_EQ(button->ClickCount(), 1);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollTest, ZeroThresholdStillLetsAStillFingerTap) {
    // With no threshold, a distance of 0 must still not count as a drag, or the button could not
    // be tapped at all.
    ui.SetDragThreshold(0);  // what an unknown screen density works out to
    Press(ButtonPoint());
    Step(3);  // held still for a few frames
    Release(ButtonPoint());
    EXPECT_EQ(button->ClickCount(), 1);
    Press(ButtonPoint());
    MoveTo(ButtonPoint() + glm::vec2(0, 2));
    EXPECT_TRUE(scroll->IsDragging()) << "any real movement drags";
    Release(ButtonPoint() + glm::vec2(0, 2));
    // Still the one click from the first tap: the second touch became a drag after 2 pixels.
    EXPECT_EQ(button->ClickCount(), 1);
}

TEST_F(ScrollTest, ContentStaysInsideTheViewport) {
    Press({0, 0});
    // Would put the content at -400, so the clamp holds it at 0.
    MoveTo({0, -400});  // pulling the top edge down into the view
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0.0f);
    MoveTo({0, 3000});  // far past the bottom end
    Release({0, 3000});
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 1200.0f, 1e-3f);  // 2000 - 800
    // The normalized position runs from 1 at the top to 0 at the bottom end.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndGlideStops) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Press({0, 0});
    MoveTo({0, -300});
    // Read while the finger is still down, before the spring pulls the content back.
    const float stretched = scroll->content->anchoredPosition.y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -300.0f) << "pulled past the edge, content follows less than the finger";
    Release({0, -300});
    // After 60 frames the spring must have brought the content to within half a unit of the edge.
    Step(60);
    EXPECT_NEAR(scroll->content->anchoredPosition.y, 0.0f, 0.5f);
    Press({0, 0});
    MoveTo({0, 100});
    // Two moves of 100 in successive frames leave the content with speed when the finger is
    // lifted.
    MoveTo({0, 200});
    Release({0, 200});
    Step(300);
    // Compared exactly: the glide has to end at zero and not creep on with ever smaller steps.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_LE(scroll->content->anchoredPosition.y, 1200.0f + 0.5f);
}

TEST_F(ScrollTest, ScrolledOutContentTakesNoTouch) {
    // The button's centre is now 500 above the canvas centre and its lower edge 450, while the
    // viewport ends at 400. The mask must cut off touches there just as it cuts off drawing.
    scroll->content->anchoredPosition.y = 200;  // the button is above the viewport now
    EXPECT_EQ(ui.Raycast(View({0, 500})), nullptr);
    EXPECT_EQ(ui.Raycast(View({0, 0}))->Name(), "Viewport");
    Tap({0, 500});
    EXPECT_EQ(button->ClickCount(), 0);
}

TEST_F(UiPointerTest, GridPlacesActiveChildrenRowByRow) {
    Node* gridNode = AddElement(canvasNode, "Grid", {0, 0}, {1000, 1000});
    auto* grid = gridNode->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {20, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = Alignment::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(
            AddElement(gridNode, "Cell " + std::to_string(i), {0, 0}, {1, 1})->GetComponent<RectTransform>());
    cells[1]->GetNode()->SetActive(false);  // inactive children take no cell
    // Called directly, so the cells are placed without running a frame.
    grid->Layout();
    EXPECT_EQ(grid->Columns(), 3);
    // Four active cells in three columns: cells 0, 2 and 3 fill the first row and cell 4 starts
    // the second.
    EXPECT_EQ(grid->Rows(), 2);
    // Block 640 wide, centred in 1000: columns start 180 from the grid's left edge (grid at x 40).
    const auto topLeft = [](RectTransform* r) {
        glm::vec2 c[4];
        r->GetCanvasCorners(c);
        // Corner 1 is the top-left here, unlike in a draw list quad, where it is corner 0. The y
        // axis also points up.
        return c[1];
    };
    // The grid is 1000 high around canvas y 960, so its top is at 1460. Columns are 200 + 20 apart
    // and rows 100 + 10.
    EXPECT_EQ(topLeft(cells[0]), glm::vec2(40 + 180, 1460));
    EXPECT_EQ(topLeft(cells[2]), glm::vec2(40 + 180 + 220, 1460));
    EXPECT_EQ(topLeft(cells[4]), glm::vec2(40 + 180, 1460 - 110));
    // The layout replaces the size of 1 x 1 that the cells were made with.
    EXPECT_EQ(cells[4]->Size(), glm::vec2(200, 100));

    grid->fitHeight = true;
    grid->Layout();
    // Two rows of 100 and one gap of 10 replace the grid's own height of 1000.
    EXPECT_FLOAT_EQ(gridNode->GetComponent<RectTransform>()->Height(), 210.0f);
}

}  // namespace
}  // namespace rt
