// The cost of the UI in one frame of a screen-heavy scene: every panel built (most of them hidden,
// as the game keeps them), one shown with a grid of 40 buttons in a scroll view, texts with
// shadows, and two fingers held on the play halves.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/AllocationCounter.h"

namespace {

// The anchors keep the component's defaults here, so position and size are read against those
// unless the caller changes them afterwards, as Full does.
rt::Node* Element(rt::Node* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    rt::Node* node = parent->CreateChild(name);
    auto* rect = node->AddComponent<rt::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return node;
}

// Stretches over the whole parent: the anchors sit in opposite corners and the zero sizeDelta adds
// nothing to the area between them. Element has just added the RectTransform, so GetComponent
// finds it.
rt::Node* Full(rt::Node* parent, const std::string& name) {
    rt::Node* node = Element(parent, name, {0, 0}, {0, 0});
    auto* rect = node->GetComponent<rt::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    return node;
}

// Builds the scene once and then times just the two UI calls, made directly instead of through
// engine.Step, so tweens, routines and the rest of a frame stay out of the figure.
void BM_UiFrame(benchmark::State& state) {
    rt::Engine engine(std::make_unique<rt::HeadlessBackend>());
    rt::UiSystem ui;
    engine.AddModule(&ui);
    rt::Node* canvas = engine.Root().CreateChild("Canvas");
    canvas->AddComponent<rt::Canvas>();
    canvas->AddComponent<rt::RectTransform>();

    // Fifteen hidden panels of 30 elements each, as the game creates them all at start-up.
    for (int p = 0; p < 15; ++p) {
        rt::Node* panel = Full(canvas, "Panel " + std::to_string(p));
        panel->AddComponent<rt::CanvasGroup>();
        for (int i = 0; i < 30; ++i) {
            // The y positions run from -600 (i = 0) to 560 (i = 29). The items are 60 high on a
            // step of 40, so neighbours overlap by 20.
            rt::Node* node = Element(panel, "Item", {0, 40.0f * static_cast<float>(i) - 600.0f}, {400, 60});
            node->AddComponent<rt::UiImage>();
            node->AddComponent<rt::Button>();
        }
        // Switched off after it is filled, so the 450 items of the fifteen panels exist in the
        // tree but are inactive in the timed frames.
        panel->SetActive(false);
    }
    // The shown screen: a scroll view with a grid of 40 numbered buttons, and a few texts.
    rt::Node* shown = Full(canvas, "Stage Panel");
    shown->AddComponent<rt::CanvasGroup>();
    shown->AddComponent<rt::UiImage>()->color = {1, 1, 1, 0.85f};
    rt::Node* view = Element(shown, "Scroll View", {0, -100}, {1000, 1400});
    auto* scroll = view->AddComponent<rt::ScrollRect>();
    rt::Node* port = Full(view, "Viewport");
    port->AddComponent<rt::RectMask>();
    rt::Node* content = Full(port, "Content");
    auto* grid = content->AddComponent<rt::GridLayoutGroup>();
    // Four columns need 4 * 226 + 3 * 22 = 970 units, which fits the view's width of 1000. The 40
    // buttons make ten rows, 10 * 226 + 9 * 22 = 2458 units high, well over the view's 1400, so
    // the mask has rows to cut off.
    grid->cellSize = {226, 226};
    grid->spacing = {22, 22};
    grid->constraint = rt::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->fitHeight = true;
    scroll->viewport = port->GetComponent<rt::RectTransform>();
    scroll->content = content->GetComponent<rt::RectTransform>();
    for (int i = 0; i < 40; ++i) {
        rt::Node* item = Element(content, "Stage Item Btn", {0, 0}, {1, 1});
        item->AddComponent<rt::UiImage>();
        item->AddComponent<rt::Button>();
        auto* number = Full(item, "Num")->AddComponent<rt::Text>();
        number->text = std::to_string(i + 1);
        number->fontSize = 80;
        number->alignment = rt::Alignment::MiddleCenter;
    }
    for (int i = 0; i < 6; ++i) {
        auto* text = Element(shown, "Title", {0, 800.0f - 60.0f * static_cast<float>(i)}, {900, 60})
                         ->AddComponent<rt::Text>();
        text->text = "Lv " + std::to_string(i + 1) + "-7  Best 1,234";
        text->shadow = true;
    }
    // The play halves, held.
    auto* left = Element(canvas, "Left Btn", {-270, 0}, {540, 1920})->AddComponent<rt::UiImage>();
    // Zero alpha keeps the halves invisible. At 540 wide and centred on -270 and 270, they meet in
    // the middle and span 1080 by 1920 together.
    left->color = glm::vec4(0.0f);
    Element(canvas, "Right Btn", {270, 0}, {540, 1920})->AddComponent<rt::UiImage>()->color = glm::vec4(0.0f);
    // Both fingers go down once and are not released, so they are held in every timed frame.
    ui.Feed().PressFinger(1, {200, 900});
    ui.Feed().PressFinger(2, {900, 900});
    for (int i = 0; i < 5; ++i)
        engine.Step();  // warm-up: glyphs, buffers

    rt::test::AllocationCounter counter;
    int64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        counter.Start();
        // Pointers are dispatched before the late update, and nothing else runs between Start and
        // Stop, so the benchmark's own bookkeeping is not counted as an allocation.
        ui.OnPointerDispatch(engine);
        ui.OnLateUpdate(engine);
        counter.Stop();
        allocations += counter.Count();
        ++frames;
    }
    // Read after the loop, so this is the draw list that the last frame left behind.
    state.counters["quads"] = static_cast<double>(ui.DrawList().Quads().size());
    state.counters["elements"] = static_cast<double>(ui.ElementCount());
    state.counters["allocationsPerFrame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    // The UI system is declared after the engine and so is destroyed before it; removing it here
    // keeps the engine from holding a pointer to a dead module.
    engine.RemoveModule(&ui);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
