#pragma once
// The character screen: three kind tabs (patterns, faces, flags) over a grid of the kind's
// characters. Tapping an owned character wears it; a locked one opens the purchase confirmation,
// or the shop when the player lacks coins.
//
// Two tabs are remembered: the opened tab (whose characters the grid shows) and the selected
// tab (the kind of the character worn, or the kind last browsed): a player who browsed another
// kind and left without choosing finds that kind open next time.
#include "data/KZCharacterType.h"
#include "platform/core/Singleton.h"
#include "ui/KZUIScenePanel.h"

namespace rt {
class UiImage;
}  // namespace rt
class KZUICharacterTab;
class KZUICharacterScrollView;

class KZUICharacterPanel : public KZUIScenePanel, public rt::Singleton<KZUICharacterPanel> {
public:
    // The banner ad comes back this long after the screen closes.
    static constexpr float BannerReturnDelay = 3.0f;
    static constexpr int OtherCharacterPrice = 200;

    rt::UiImage* bgImg = nullptr;  // child "Bg"
    KZUICharacterTab* patternTab = nullptr;
    KZUICharacterTab* faceTab = nullptr;
    KZUICharacterTab* flagTab = nullptr;
    KZUICharacterTab* selectedCharacterTab = nullptr;
    KZUICharacterTab* openedCharacterTab = nullptr;
    KZUICharacterScrollView* scrollView = nullptr;  // child "Scroll View"

    void Create() override;
    void Show() override;
    void Hide(bool removeShownScenePanelStack) override;

    static int GetCharacterPrice(KZCharacterType characterType);
    int GetOpenedTabCharacterPrice() const;
    void AddPurchasedItemCountText();
    bool SetOpenedCharacterTab(KZUICharacterTab* characterTab);
    void SelectedItemBtn();

    KZUICharacterTab* TabOf(KZCharacterType characterType) const;

private:
    void UpdateCountText(KZUICharacterTab* tab);
};
