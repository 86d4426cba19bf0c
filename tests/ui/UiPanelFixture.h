#pragma once
// The screen framework on a headless engine: the UI root, the input blocker and small panels
// that count their fade ends.
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"
#include "ui/KZUIScreenBlockBtn.h"

namespace ui_test {

class CountingPanel : public KZUIScenePanel {
public:
    void OnFinishShow() override { ++finishShows; }
    void OnFinishHide() override { ++finishHides; }
    int finishShows = 0;
    int finishHides = 0;
};

class UiPanelFixture : public rt::test::UiFixture {
protected:
    // A fade is 0.3 s: 18 frames of 1/60 s.
    static constexpr int FadeFrames = 18;

    UiPanelFixture() {
        rt::Node* containerNode = AddFull(canvasNode, "UI Container");
        container = containerNode->AddComponent<KZUIContainer>();
        rt::Node* blockerNode = AddFull(canvasNode, "Screen Block Btn");
        AddImage(blockerNode);
        blocker = blockerNode->AddComponent<KZUIScreenBlockBtn>();
        blocker->Create();
    }

    CountingPanel* AddPanel(const std::string& name) {
        rt::Node* node = AddFull(containerNode(), name);
        node->AddComponent<rt::CanvasGroup>();
        AddImage(node);
        auto* panel = node->AddComponent<CountingPanel>();
        panel->Create();
        return panel;
    }
    rt::Node* containerNode() { return container->GetNode(); }
    static float Alpha(const KZUIScenePanel* panel) { return panel->canvasGroup->alpha; }
    static bool Active(const KZUIScenePanel* panel) { return panel->GetNode()->ActiveSelf(); }
    std::string Stack() const {
        std::string names;
        for (const KZUIScenePanel* panel : container->GetShownScenePanels())
            names += (names.empty() ? "" : ", ") + panel->GetNode()->Name();
        return "[" + names + "]";
    }
    // Back navigation as the game manager does it: the top screen leaves, the one below returns.
    void Back() {
        container->HideLastShownScenePanel(true);
        container->ShowLastShownScenePanel();
    }

    KZUIContainer* container = nullptr;
    KZUIScreenBlockBtn* blocker = nullptr;
};

}  // namespace ui_test
