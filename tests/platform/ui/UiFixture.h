#pragma once
// A headless engine with the UI system running and one canvas on a 1080 x 1920 view (1 canvas
// unit = 1 pixel), plus helpers to build elements and to touch the screen through the feed.
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace rt::test {

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        engine.AddModule(&ui);
        canvasNode = engine.Root().CreateChild("Canvas");
        canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<RectTransform>();
    }
    ~UiFixture() override { engine.RemoveModule(&ui); }

    // A child element with point anchors at the parent's centre.
    static Node* AddElement(Node* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        Node* node = parent->CreateChild(name);
        auto* rect = node->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return node;
    }
    // An element stretched over its whole parent.
    static Node* AddFull(Node* parent, const std::string& name) {
        Node* node = parent->CreateChild(name);
        auto* rect = node->AddComponent<RectTransform>();
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(1.0f);
        rect->sizeDelta = glm::vec2(0.0f);
        return node;
    }
    static UiImage* AddImage(Node* node, glm::vec4 color = glm::vec4(1.0f)) {
        auto* image = node->AddComponent<UiImage>();
        image->color = color;
        return image;
    }
    // An image with a button, like the game's buttons.
    Button* AddButton(Node* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        Node* node = AddElement(parent, name, position, size);
        AddImage(node);
        return node->AddComponent<Button>();
    }

    // View pixels of a canvas point given relative to the canvas centre (what AddElement uses).
    static glm::vec2 View(glm::vec2 fromCentre) {
        return Canvas::CanvasToView(Canvas::SizeFor(Screen::Current()) * 0.5f + fromCentre,
                                    Screen::Current());
    }
    // A press, a move and a release, each its own frame.
    void Press(glm::vec2 fromCentre, int64_t finger = 0) {
        ui.Feed().PressFinger(finger, View(fromCentre));
        Step();
    }
    void MoveTo(glm::vec2 fromCentre, int64_t finger = 0) {
        ui.Feed().MoveFinger(finger, View(fromCentre));
        Step();
    }
    void Release(glm::vec2 fromCentre, int64_t finger = 0) {
        ui.Feed().ReleaseFinger(finger, View(fromCentre));
        Step();
    }
    void Tap(glm::vec2 fromCentre, int64_t finger = 0) {
        Press(fromCentre, finger);
        Release(fromCentre, finger);
    }

    UiSystem ui;
    Node* canvasNode = nullptr;
};

}  // namespace rt::test
