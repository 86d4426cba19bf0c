#pragma once
// The play HUD on a headless engine: the real "Prefabs/TD/Canvas" loaded and created under the
// game manager and play manager it reads, with the UI running. The game view's size is set
// before the HUD is built (the hints are placed for it) and put back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "flow/KZConst.h"
#include "flow/KZGameManager.h"
#include "flow/KZPlayManager.h"
#include "platform/loop/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "stage/HudTypes.h"
#include "stage/KZTDCanvas.h"
#include "stage/KZTDCanvasPlayPanel.h"
#include "stage/KZTDCanvasPlayWaveInfo.h"
#include "stage/KZTDCanvasStatBarContainer.h"
#include "support/EngineFixture.h"
#include "ui/KZUIText.h"
#include "ui/UiTypes.h"

namespace hud_test {

inline constexpr const char* CanvasPrefab = "Prefabs/TD/Canvas";

// On a plain engine (HudFixture) or on one that renders (the screenshot test).
template <class Base>
class HudFixtureOn : public Base {
protected:
    HudFixtureOn() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        rt::RegisterUiTypes(registry);
        ::RegisterUiTypes(registry);
        RegisterHudTypes(registry);
        this->engine.AddModule(&ui);
        rt::Node* managers = this->engine.Root().CreateChild("Game Manager");
        game = managers->AddComponent<KZGameManager>();
        play = managers->AddComponent<KZPlayManager>();
    }
    ~HudFixtureOn() override {
        this->engine.RemoveModule(&ui);
        rt::Screen::Current() = savedScreen;
        KZConst::ResetCache();
    }

    // Loads and creates the HUD on a game view of this size.
    void Build(int width = 1080, int height = 1920) {
        rt::Screen& screen = rt::Screen::Current();
        screen.width = screen.windowWidth = width;
        screen.height = screen.windowHeight = height;
        KZConst::ResetCache();  // the HUD fits itself to this view's canvas
        root = loader.Instantiate(CanvasPrefab, nullptr);
        loadErrors = loader.LastErrorCount();
        ASSERT_NE(root, nullptr) << CanvasPrefab << " did not load";
        canvas = root->GetComponent<KZTDCanvas>();
        ASSERT_NE(canvas, nullptr) << CanvasPrefab << " has no KZTDCanvas on its root";
        canvas->Create();
        waveInfo = KZTDCanvasPlayPanel::Instance()->waveInfo;
        ASSERT_NE(waveInfo, nullptr);
    }

    // Seconds of game time, as whole 1/60 s frames.
    void StepSeconds(double seconds) { this->Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    rt::Node* Child(const std::string& path) const {
        rt::Node* node = root->Find(path);
        EXPECT_NE(node, nullptr) << "no \"" << path << "\" in " << CanvasPrefab;
        return node;
    }
    std::string TextOf(const std::string& path) const {
        rt::Node* node = Child(path);
        rt::Text* text = node ? node->GetComponent<rt::Text>() : nullptr;
        return text ? text->text : "<no text>";
    }
    float BgAlpha() const { return canvas->staminaContainer->bgImg->color.a; }
    float Fill() const { return canvas->staminaContainer->fgImg->fillAmount; }
    float BannerX() const { return waveInfo->rectTrans->anchoredPosition.x; }
    float BannerAlpha() const { return waveInfo->canvasGroup->alpha; }
    float PanelAlpha() const { return KZTDCanvasPlayPanel::Instance()->canvasGroup->alpha; }
    bool PanelActive() const { return KZTDCanvasPlayPanel::Instance()->GetNode()->ActiveSelf(); }

    rt::Screen savedScreen = rt::Screen::Current();
    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
    rt::UiSystem ui;
    KZGameManager* game = nullptr;
    KZPlayManager* play = nullptr;
    rt::Node* root = nullptr;
    KZTDCanvas* canvas = nullptr;
    KZTDCanvasPlayWaveInfo* waveInfo = nullptr;
    int loadErrors = -1;
};

using HudFixture = HudFixtureOn<rt::test::EngineFixture>;

}  // namespace hud_test
