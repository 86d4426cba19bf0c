/*
 * Gives the home screen tests a panel that they can step frame by frame and inspect by node path.
 * The constructor registers the component types before it loads the prefab, because the loader
 * needs them to build the components, and it keeps the error count for a test to judge. SetUp
 * stops the test if the panel is absent and otherwise creates it; showing it is left to the tests.
 * A derived fixture that overrides SetUp has to call this one before it uses the panel.
 */
#pragma once
// A headless engine with the UI running and the real "Prefabs/UI/Home Panel" loaded under a
// canvas and created (so it starts hidden, as the game's UI root leaves it).
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "ui/UiTypes.h"
#include "ui/home/HomeTypes.h"
#include "ui/home/KZUIHomePanel.h"

namespace home_test {

inline constexpr const char* HomePanelPrefab = "Prefabs/UI/Home Panel";

class HomePanelFixture : public rt::test::EngineFixture {
protected:
    HomePanelFixture() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        rt::RegisterUiTypes(registry);
        ::RegisterUiTypes(registry);
        RegisterHomeTypes(registry);
        engine.AddModule(&ui);
        canvas = engine.Root().CreateChild("Canvas");
        canvas->AddComponent<rt::Canvas>();
        canvas->AddComponent<rt::RectTransform>();
        panelNode = loader.Instantiate(HomePanelPrefab, canvas);
        loadErrors = loader.LastErrorCount();
        if (panelNode != nullptr) panel = panelNode->GetComponent<KZUIHomePanel>();
    }
    // ui is a member of this class and is destroyed before the base class and its engine, so it
    // has to be taken out of the engine while both still exist.
    ~HomePanelFixture() override { engine.RemoveModule(&ui); }

    void SetUp() override {
        ASSERT_NE(panel, nullptr) << HomePanelPrefab << " did not load with its KZUIHomePanel";
        panel->Create();
    }

    // Seconds of game time, as whole 1/60 s frames.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    rt::Node* Button(const std::string& path) const {
        rt::Node* node = panelNode->Find(path);
        EXPECT_NE(node, nullptr) << "no \"" << path << "\" in " << HomePanelPrefab;
        return node;
    }
    // Reads x alone. A missing node gives -1, which cannot be mistaken for a button waiting at
    // scale 0.
    float ScaleOf(const std::string& path) const {
        rt::Node* node = Button(path);
        return node ? node->LocalScale().x : -1.0f;
    }

    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
    rt::UiSystem ui;
    rt::Node* canvas = nullptr;
    rt::Node* panelNode = nullptr;
    KZUIHomePanel* panel = nullptr;
    int loadErrors = -1;
};

}  // namespace home_test
