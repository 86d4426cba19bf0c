/*
 * Builds the bar for a test and gives short ways to read its parts. The constructor registers the
 * platform's and the game's component types; LoadBar() then instantiates the prefab under the
 * canvas and fills navi, coins and rank. Those pointers are null until then, so LoadBar() has to
 * come before Part() and the readers built on it.
 */
#pragma once
// The navigation bar loaded from its prefab, over the screen framework.
#include "../UiPanelFixture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "ui/UiTypes.h"
#include "ui/navi/KZUINaviCoinAddContainer.h"
#include "ui/navi/KZUINaviCoinContainer.h"
#include "ui/navi/KZUINaviContainer.h"
#include "ui/navi/KZUINaviRankContainer.h"
#include "ui/navi/KZUINaviShopBtn.h"

namespace ui_test {

class NaviFixture : public UiPanelFixture {
protected:
    NaviFixture() : resources(rt::Resources::DefaultRoots()), loader(resources, registry) {
        rt::RegisterUiTypes(registry);
        ::RegisterUiTypes(registry);
    }

    KZUINaviContainer* LoadBar() {
        rt::Node* node = loader.Instantiate("Prefabs/UI/Navi Container", canvasNode);
        EXPECT_NE(node, nullptr);
        EXPECT_EQ(loader.LastErrorCount(), 0);
        navi = node->GetComponent<KZUINaviContainer>();
        navi->Create();
        coins = KZUINaviCoinContainer::Instance();
        rank = navi->GetRankContainer();
        return navi;
    }
    // Paths are relative to the bar's own node, with slashes between node names.
    rt::Node* Part(const char* path) const { return navi->GetNode()->Find(path); }
    rt::Text* TextOf(const char* path) const { return Part(path)->GetComponent<rt::Text>(); }
    std::string Balance() const { return TextOf("Coin Container/Curr Coin Count")->text; }
    std::string Gain() const { return TextOf("Coin Container/Add Container/Count")->text; }
    float GainAlpha() const {
        return Part("Coin Container/Add Container")->GetComponent<rt::CanvasGroup>()->alpha;
    }

    // Declared before the loader because members are built in this order and the loader is
    // constructed from resources and registry.
    rt::Resources resources;
    rt::TypeRegistry registry;
    rt::SceneLoader loader;
    KZUINaviContainer* navi = nullptr;
    KZUINaviCoinContainer* coins = nullptr;
    KZUINaviRankContainer* rank = nullptr;
};

}  // namespace ui_test
