/*
 * Builds a whole screen from JSON through the scene loader and checks that enums, references and
 * the button's handler arrive as live objects. The fixture fills a registry with the UI types and
 * one logic class; the loader looks up the file's type and handler names there. The loaded tree is
 * then attached to the engine's root, so that a tap fed through the UI system can travel from the
 * button to the bound method. Registration has to come before loading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTypes.h"

namespace rt {
namespace {

// The file puts this on the screen's root node, and the count shows whether the bound method ran
// on that very instance.
class HomePanelLogic : public Behaviour {
public:
    void OnClickPlay() { ++plays; }
    int plays = 0;
};

class UiTypesTest : public test::UiFixture {
protected:
    // The registered strings are what the file writes as "type" and "handler", so renaming one
    // here means changing the JSON too.
    UiTypesTest() : loader(resources, registry) {
        RegisterUiTypes(registry);
        registry.Register<HomePanelLogic>("HomePanelLogic")
            .Handler("OnClickPlay", &HomePanelLogic::OnClickPlay);
    }
    // Declared before the loader, which is constructed from both: members are built in this order
    // and destroyed in reverse.
    Resources resources;
    TypeRegistry registry;
    SceneLoader loader;
};

// Every UI type and field a screen file uses, read without a single complaint.
TEST_F(UiTypesTest, ScreenFileLoadsAndItsButtonCallsTheHandler) {
    // References are paths from the component's own node: "." is that node, ".." its parent,
    // "Viewport/Content" goes down, and "/" is the root of the file. The ScrollRect names nodes
    // that come further down in the text, so its references can be settled only once those nodes
    // exist.
    const auto screen = nlohmann::json::parse(R"({
      "name": "UI",
      "components": [{"type": "Canvas", "sortOrder": 2}, {"type": "RectTransform"}, {"type": "HomePanelLogic"}],
      "children": [
        {"name": "Home Panel", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": true},
           {"type": "Image", "color": [1, 1, 1, 0.85], "imageType": "Filled", "fillAmount": 0.5, "fillOrigin": "Right"}],
         "children": [
           {"name": "Play Btn", "components": [
              {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 160]},
              {"type": "Image", "raycastTarget": true},
              {"type": "Button", "onClick": {"node": "/", "handler": "OnClickPlay"}, "targetGraphic": "."}],
            "children": [
              {"name": "Label", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "Text", "text": "PLAY", "fontSize": 72, "alignment": "MiddleCenter", "wrap": false,
                  "shadow": true, "shadowColor": [0, 0, 0, 0.4], "shadowOffset": [3, -3], "raycastTarget": false}]}]},
           {"name": "Languages", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup", "allowSwitchOff": false}],
            "children": [
              {"name": "English", "components": [{"type": "RectTransform"}, {"type": "Image"},
                 {"type": "Toggle", "isOn": true, "group": ".."}]}]},
           {"name": "Scroll View", "components": [{"type": "RectTransform"},
              {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
               "vertical": true, "movementType": "Clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.1}],
            "children": [
              {"name": "Viewport", "components": [{"type": "RectTransform"}, {"type": "RectMask"}],
               "children": [
                 {"name": "Content", "components": [{"type": "RectTransform", "pivot": [0.5, 1]},
                    {"type": "GridLayoutGroup", "cellSize": [226, 226], "spacing": [22, 22], "padding": [0, 0, 10, 10],
                     "startCorner": "UpperLeft", "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                     "constraintCount": 4, "fitHeight": true}]}]}]},
           {"name": "Shot", "components": [{"type": "RectTransform"}, {"type": "RawImage", "uvMin": [0, 0], "uvMax": [1, 1]}]}
         ]}
      ]
    })");
    // Has to be in place before the build, so that a complaint made during loading can be shown
    // when the check below fails.
    LogCapture log;
    canvasNode->SetActive(false);  // the loaded canvas stands on its own
    // This local hides the fixture's UiSystem of the same name inside the test; Tap still uses the
    // fixture's. Being under the engine's root is what makes the loaded screen take part in frames
    // and touches.
    Node* ui = engine.Root().AddChild(loader.BuildFromJson(screen, "test screen"));
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(loader.LastErrorCount(), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);

    Node* play = ui->Find("Home Panel/Play Btn");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(ui->GetComponent<Canvas>()->sortOrder, 2);
    // The file's type name "Image" stands for the class UiImage.
    auto* panelImage = ui->Find("Home Panel")->GetComponent<UiImage>();
    EXPECT_EQ(panelImage->type, UiImage::Type::Filled);
    EXPECT_EQ(panelImage->fillOrigin, UiImage::FillOrigin::Right);
    auto* label = ui->Find("Home Panel/Play Btn/Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, Alignment::MiddleCenter);
    EXPECT_EQ(label->shadowOffset, glm::vec2(3, -3));
    auto* toggle = ui->Find("Home Panel/Languages/English")->GetComponent<Toggle>();
    // The file's ".." leads from English to its parent, and the field ends up holding that node's
    // ToggleGroup, not the node.
    EXPECT_EQ(toggle->group, ui->Find("Home Panel/Languages")->GetComponent<ToggleGroup>());
    auto* scroll = ui->Find("Home Panel/Scroll View")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content,
              ui->Find("Home Panel/Scroll View/Viewport/Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    // "." is resolved by the type of the field, so it finds the image beside the button on the
    // same node.
    EXPECT_EQ(play->GetComponent<Button>()->targetGraphic, play->GetComponent<UiImage>());

    // Home Panel fills the canvas, so the button's anchoredPosition is also its place relative to
    // the canvas centre. The label over it has raycastTarget off and lets the touch reach the
    // button.
    Tap({0, -300});
    EXPECT_EQ(ui->GetComponent<HomePanelLogic>()->plays, 1) << "the button calls the handler the file bound";
}

}  // namespace
}  // namespace rt
