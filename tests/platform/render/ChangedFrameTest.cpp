// A window frame is drawn only where it differs from the one before: a still screen draws nothing,
// a tween, a tap, a new text or a moving object draws its own part, and the window's picture is
// the same as a frame drawn whole. The frames go into a hidden window of the view's size, as the
// player's window gets them; the engine runs headless, so every frame is 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "flow/Game.h"
#include "flow/KZGameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/ViewLayout.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "support/GameFixture.h"

namespace rt {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The game view of a window of that many pixels (a wide one pillarboxed), as the window sets it.
void UseWindow(int width, int height) {
    Screen::Current() = ViewLayout::Fit(width, height, width);
}

// A hidden window the view's size with a renderer of its own: its framebuffer keeps what was
// drawn, as the player's window does when it can show a part of a frame.
class FrameWindow {
public:
    explicit FrameWindow(int width = kWidth, int height = kHeight) : width_(width), height_(height) {
        GlWindowOptions options;
        options.title = "Road Trot (frames under test)";
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.resizable = false;
        options.videoDriver = "offscreen";
        options.driverOverridesEnvironment = false;
        window_ = GlWindow::Create(options, why_);
        if (window_) renderer_ = Renderer::Create(window_->Context(), why_);
    }
    ~FrameWindow() {
        if (renderer_) window_->MakeCurrent();
        renderer_.reset();
    }
    bool Ready() const { return renderer_ != nullptr; }
    const std::string& Why() const { return why_; }

    Renderer::DrawnFrame Draw(Node& root) {
        window_->MakeCurrent();
        return renderer_->RenderChangedFrame(root, Screen::Current(), width_, height_, true);
    }
    const Renderer::Stats& Stats() const { return renderer_->LastStats(); }
    Image Picture() {
        window_->MakeCurrent();
        Image picture;
        renderer_->ReadWindowPixels(width_, height_, picture);
        return picture;
    }
    // The same frame drawn whole (the next Draw then counts everything as changed).
    Image WholePicture(Node& root) {
        window_->MakeCurrent();
        renderer_->RenderFrame(root, Screen::Current(), width_, height_);
        return Picture();
    }

private:
    int width_, height_;
    std::string why_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
};

constexpr long long kWindowPixels = static_cast<long long>(kWidth) * kHeight;

MaterialPtr Flat(glm::vec4 color) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->lit = false;
    return material;
}

bool Contains(const DirtyRegion& region, glm::vec2 point) {
    for (int i = 0; i < region.Count(); ++i) {
        const PixelRect& r = region[i];
        if (point.x >= r.x0 && point.x < r.x1 && point.y >= r.y0 && point.y < r.y1) return true;
    }
    return false;
}

bool Meets(const DirtyRegion& region, const PixelRect& rect) {
    for (int i = 0; i < region.Count(); ++i)
        if (!region[i].Intersect(rect).Empty()) return true;
    return false;
}

// A still 3D scene (a box on a floor, lit, with a camera) under a UI of a panel, a badge that a
// tween fades, a label and a button.
class ChangedFrameTest : public test::UiFixture {
protected:
    void SetUp() override {
        if (!frames.Ready()) GTEST_SKIP() << "no GL context: " << frames.Why();
        UseWindow(kWidth, kHeight);
        Node* cameraNode = engine.Root().CreateChild("Camera");
        cameraNode->SetLocalPosition({0, 2, -6});
        cameraNode->SetLocalEulerAngles({15, 0, 0});
        cameraNode->AddComponent<Camera>()->backgroundColor = {0.5f, 0.7f, 0.9f, 1};
        floor = engine.Root().CreateChild("Floor");
        floor->SetLocalScale({8, 1, 8});
        floor->AddComponent<MeshRenderer>(MeshBuilder::Shared(MeshShape::Plane), Flat({0.3f, 0.6f, 0.3f, 1}));
        box = engine.Root().CreateChild("Box");
        box->SetLocalPosition({1.5f, 0.5f, 0});
        box->AddComponent<MeshRenderer>(MeshBuilder::Shared(MeshShape::Cube), Flat({0.8f, 0.2f, 0.2f, 1}));

        AddImage(AddElement(canvasNode, "Panel", {0, -600}, {900, 500}), {1, 1, 1, 0.85f});
        badge = AddImage(AddElement(canvasNode, "Badge", {-300, 500}, {200, 200}), {1, 0.8f, 0.2f, 1});
        Node* labelNode = AddElement(canvasNode, "Label", {0, 200}, {800, 160});
        label = labelNode->AddComponent<Text>();
        label->text = "READY";
        label->fontSize = 100;
        button = AddButton(canvasNode, "Go", {0, -600}, {400, 160});
        button->targetGraphic = button->GetNode()->GetComponent<UiImage>();  // a press tints it
        // Settle: the first frame draws everything.
        Step();
        const Renderer::DrawnFrame first = frames.Draw(engine.Root());
        EXPECT_EQ(first.changed.Area(), kWindowPixels);
    }

    // One frame, drawn.
    Renderer::DrawnFrame DrawFrame() {
        Step();
        return frames.Draw(engine.Root());
    }

    FrameWindow frames;
    Node* floor = nullptr;
    Node* box = nullptr;
    UiImage* badge = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
};

// A resting screen costs no drawing: its frames go on (the game steps), the window is not touched.
TEST_F(ChangedFrameTest, AStillScreenDrawsNothing) {
    const int64_t before = Frame();
    for (int i = 0; i < 10; ++i) {
        const Renderer::DrawnFrame frame = DrawFrame();
        EXPECT_TRUE(frame.changed.Empty()) << "frame " << i;
        EXPECT_EQ(frames.Stats().redrawnPixels, 0);
    }
    EXPECT_EQ(Frame() - before, 10) << "the frames themselves still ran";
}

struct ChangeCase {
    const char* name;
    // Makes the change; where it shows: an element's rectangle (canvas units, its centre from the
    // canvas centre, and its size), or the box in the world.
    void (*change)(ChangedFrameTest& t);
    glm::vec2 where, size;
    bool inWorld;
};

class ChangeKindsTest : public ChangedFrameTest, public ::testing::WithParamInterface<ChangeCase> {
public:
    using ChangedFrameTest::badge;
    using ChangedFrameTest::box;
    using ChangedFrameTest::button;
    using ChangedFrameTest::label;
    using ChangedFrameTest::ui;
    glm::vec2 ViewOf(glm::vec2 fromCentre) const { return View(fromCentre); }
};

// Each kind of change draws again where it is, and only around it; then the screen rests again.
TEST_P(ChangeKindsTest, DrawsOnlyItsOwnPart) {
    const ChangeCase& c = GetParam();
    ASSERT_TRUE(DrawFrame().changed.Empty());
    c.change(*this);
    const Renderer::DrawnFrame frame = DrawFrame();
    ASSERT_FALSE(frame.changed.Empty()) << "the change is drawn";
    EXPECT_LT(frame.changed.Area() * 4, kWindowPixels) << "and not the whole window";
    if (!c.inWorld) {
        const glm::vec2 a = ViewOf(c.where - c.size * 0.5f), b = ViewOf(c.where + c.size * 0.5f);
        const PixelRect element{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                                static_cast<int>(std::max(a.x, b.x)) + 1,
                                static_cast<int>(std::max(a.y, b.y)) + 1};
        EXPECT_TRUE(Meets(frame.changed, element)) << "where the element is";
        for (int i = 0; i < frame.changed.Count(); ++i)
            EXPECT_FALSE(frame.changed[i].Intersect(element).Empty()) << "and nowhere else";
    } else {
        const Camera* camera = Camera::FindMain(engine.Root());
        const glm::vec3 p = camera->WorldToPixel(box->Position(), kWidth, kHeight);
        EXPECT_TRUE(Contains(frame.changed, {p.x, p.y})) << "around the box as it is now";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeKindsTest,
    ::testing::Values(ChangeCase{"Tween",
                                 [](ChangedFrameTest& t) {
                                     auto& self = static_cast<ChangeKindsTest&>(t);
                                     UiImage* image = self.badge;
                                     Tween::Value(image, 1.0f, 0.2f, 0.5f).OnUpdate([image](float a) {
                                         image->color.a = a;
                                     });
                                 },
                                 {-300, 500},
                                 {200, 200},
                                 false},
                      ChangeCase{"Tap",
                                 [](ChangedFrameTest& t) {
                                     auto& self = static_cast<ChangeKindsTest&>(t);
                                     self.ui.Feed().PressFinger(0, self.ViewOf({0, -600}));
                                 },
                                 {0, -600},
                                 {400, 160},
                                 false},
                      ChangeCase{
                          "Text",
                          [](ChangedFrameTest& t) { static_cast<ChangeKindsTest&>(t).label->text = "GO!"; },
                          {0, 200},
                          {800, 160},
                          false},
                      ChangeCase{"WorldMoves",
                                 [](ChangedFrameTest& t) {
                                     Node* box = static_cast<ChangeKindsTest&>(t).box;
                                     box->SetLocalPosition(box->LocalPosition() + glm::vec3(0.2f, 0, 0));
                                 },
                                 {0, 0},
                                 {0, 0},
                                 true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// What a frame patched in parts leaves in the window is what drawing it whole gives, through a
// run of changes of every kind at once.
TEST_F(ChangedFrameTest, PatchedFramesAreThePictureOfWholeOnes) {
    UiImage* fading = badge;
    Tween::Value(fading, 1.0f, 0.0f, 0.4f).OnUpdate([fading](float a) { fading->color.a = a; });
    Tween::MoveLocalX(box, -1.5f, 0.5f);
    Node* buttonNode = button->GetNode();
    Tween::Value(buttonNode, 0.0f, 90.0f, 0.5f).OnUpdate([buttonNode](float degrees) {
        buttonNode->SetLocalEulerAngles({0, 0, degrees});
    });
    for (int i = 0; i < 40; ++i) {
        label->text = std::to_string(i * 7);
        if (i == 10) ui.Feed().PressFinger(0, View({0, -600}));
        if (i == 12) ui.Feed().ReleaseFinger(0, View({0, -600}));
        DrawFrame();
        if (i % 13 == 12) {
            const Image patched = frames.Picture();
            EXPECT_EQ(patched.pixels, frames.WholePicture(engine.Root()).pixels) << "frame " << i;
        }
    }
    const Image patched = frames.Picture();
    EXPECT_EQ(patched.pixels, frames.WholePicture(engine.Root()).pixels);
}

// The game's home screen at rest: its buttons breathe and its highlight turns, so frames keep
// being drawn, each a small part of the window; and the window shows what a whole frame would,
// in a phone's window, a tall one and a wide one (the view between black bars).
struct WindowCase {
    const char* name;
    int width, height;
};

class HomeFramesTest : public test::GameFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(HomeFramesTest, TheRestingHomeAnimatesInPartsAndLooksAsDrawnWhole) {
    const WindowCase& c = GetParam();
    FrameWindow frames(c.width, c.height);
    if (!frames.Ready()) GTEST_SKIP() << "no GL context: " << frames.Why();
    UseWindow(c.width, c.height);
    Engine& engine = game->GetEngine();
    // Start-up and the home's pop-in, undrawn.
    auto atHome = [] {
        const KZGameManager* manager = KZGameManager::Instance();
        return manager != nullptr && manager->currGameState == KZGameState::Home;
    };
    for (int i = 0; i < 60 * 8 && !atHome(); ++i)
        engine.Step();
    ASSERT_TRUE(atHome());
    for (int i = 0; i < 60 * 3; ++i)
        engine.Step();

    engine.Step();
    frames.Draw(engine.Root());
    const Image start = frames.Picture();
    int drawn = 0;
    long long pixels = 0;
    constexpr int kFrames = 45;
    for (int i = 0; i < kFrames; ++i) {
        engine.Step();
        const Renderer::DrawnFrame frame = frames.Draw(engine.Root());
        if (!frame.changed.Empty()) ++drawn;
        pixels += frame.changed.Area();
    }
    EXPECT_GT(drawn, kFrames * 3 / 4) << "the home keeps animating";
    const long long windowPixels = static_cast<long long>(c.width) * c.height;
    EXPECT_LT(pixels, windowPixels * kFrames / 2) << "in parts of the window";
    const Image patched = frames.Picture();
    EXPECT_NE(patched.pixels, start.pixels);
    EXPECT_EQ(patched.pixels, frames.WholePicture(engine.Root()).pixels);
}

INSTANTIATE_TEST_SUITE_P(Windows, HomeFramesTest,
                         ::testing::Values(WindowCase{"Phone", 270, 480}, WindowCase{"Tall", 270, 600},
                                           WindowCase{"Wide", 640, 360}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rt
