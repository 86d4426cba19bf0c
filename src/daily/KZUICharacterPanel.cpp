/*
 * Runs the character screen: three tabs, one per kind, over a shared scroll view. Two pointers
 * hold its state: openedCharacterTab is the kind now in the grid, and selectedCharacterTab is the
 * kind in which a character was last chosen. Browsing through SetOpenedCharacterTab moves the
 * first alone; choosing or buying a character brings the second in line, and so does the next
 * Show. Create must run before the rest, since it finds the tabs and sets both pointers. Prices
 * and counts are looked up by the kind of a tab.
 */
#include "daily/KZUICharacterPanel.h"

#include <string>
#include "ads/KZADBannerManager.h"
#include "ads/KZADManager.h"

#include "daily/KZUICharacterBuyConfirmPanel.h"
#include "daily/KZUICharacterCardPanel.h"
#include "daily/KZUICharacterScrollView.h"
#include "daily/KZUICharacterTab.h"
#include "daily/KZUICharacterUnlockSharePanel.h"
#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"
#include "world/KZTDCharacterTextures.h"

namespace {
// Besides finding the tab, this gives it its kind through Create, and the panel later reads that
// kind for prices, counts and the grid. A missing tab is logged and comes back as null, which the
// callers of the tab pointers test for.
KZUICharacterTab* FindTab(rt::Node* panel, const char* name, KZCharacterType kind) {
    rt::Node* node = panel->Find(name);
    KZUICharacterTab* tab = node != nullptr ? node->GetComponent<KZUICharacterTab>() : nullptr;
    if (tab == nullptr) {
        rt::Log::Error(panel->Path() + ": the character screen has no child \"" + name +
                       "\" with a KZUICharacterTab");
        return nullptr;
    }
    tab->Create(kind);
    return tab;
}

// Without a game manager the total is 0, and a kind other than Pattern or Face gets the flag
// total.
int TotalOf(KZCharacterType kind) {
    const KZGameManager* game = KZGameManager::Instance();
    if (game == nullptr) return 0;
    switch (kind) {
        case KZCharacterType::Pattern:
            return game->totalCharacterPatternCount;
        case KZCharacterType::Face:
            return game->totalCharacterFaceCount;
        default:
            return game->totalCharacterFlagCount;
    }
}
}  // namespace

// The tabs are found before the saved character is looked up, because TabOf returns the pointers
// set here. The confirmation and share panels are created from here as well, so they depend on
// this call.
void KZUICharacterPanel::Create() {
    KZUIScenePanel::Create();
    FitToNarrowCanvas();
    rt::Node* node = GetNode();
    bgImg = KZUICharacterCardPanel::TakePanelBg(node);
    patternTab = FindTab(node, "Tab Pattern", KZCharacterType::Pattern);
    faceTab = FindTab(node, "Tab Face", KZCharacterType::Face);
    flagTab = FindTab(node, "Tab Flag", KZCharacterType::Flag);

    // The tab of the character worn, by its name's kind.
    KZDataManager* data = KZDataManager::Instance();
    // Without player data the name is empty.
    const std::string selected = data != nullptr ? data->GetLastSelectedCharacter() : std::string();
    const KZCharacterType kind = KZTDCharacterTextures::KindOf(selected);
    if (kind == KZCharacterType::None)
        rt::Log::Warning(
            "\n\n ********* KAZEMO Error ********** \n KZUICharacterPanel.Create: the selected character \"" +
            rt::Resources::Printable(selected) + "\" is of no kind; the pattern tab opens");
    // TabOf can still give null when the tab of that kind is missing from the scene, so later uses
    // of both pointers check them.
    selectedCharacterTab = kind == KZCharacterType::None ? patternTab : TabOf(kind);
    // Both pointers start equal, so unless another tab is opened first, the first Show takes the
    // branch of the unchanged tab.
    openedCharacterTab = selectedCharacterTab;

    if (rt::Node* scroll = node->Find("Scroll View"))
        scrollView = scroll->GetComponent<KZUICharacterScrollView>();
    if (scrollView != nullptr)
        scrollView->Create();
    else
        rt::Log::Error(node->Path() +
                       ": the character screen has no child \"Scroll View\" with a KZUICharacterScrollView");
    if (KZUICharacterBuyConfirmPanel* confirm = KZUICharacterBuyConfirmPanel::Instance()) confirm->Create();
    if (KZUICharacterUnlockSharePanel* share = KZUICharacterUnlockSharePanel::Instance()) share->Create();
}

void KZUICharacterPanel::Show() {
    KZUIScenePanel::Show();
    // Example: a pattern is worn, the player opens the face tab and leaves without choosing. The
    // pointers then differ, and the face tab becomes the selected one without animation. Had a
    // face been chosen, SelectedItemBtn would have made them equal and the tab would be selected
    // with the fade.
    if (openedCharacterTab != selectedCharacterTab) {
        // The player browsed another kind last time and chose nothing there: that kind stays open.
        selectedCharacterTab = openedCharacterTab;
        if (selectedCharacterTab != nullptr) selectedCharacterTab->Selected(false, 0.0f);
    } else if (selectedCharacterTab != nullptr) {
        selectedCharacterTab->Selected(true, KZUIScenePanel::FadeDuration);
    }
    // Counts are refreshed on the three tabs at each showing; UpdateCountText skips a tab that was
    // not found.
    for (KZUICharacterTab* tab : {patternTab, faceTab, flagTab})
        UpdateCountText(tab);
    // The grid is filled after the branches above have settled which tab counts as selected.
    if (scrollView != nullptr && selectedCharacterTab != nullptr)
        scrollView->Show(selectedCharacterTab->characterType);
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) {
        navi->ShowBackBtn();
        navi->StartAniColor(navi->darkWidgetColor, KZUINaviContainer::WidgetColorAniDuration);
    }
    // The banner stays away while this screen is up; Hide asks for its return.
    if (KZADBannerManager* banner = KZADBannerManager::Instance()) banner->HideAd(false);
}

// The flag tells two ways of leaving apart. With true the screen leaves the stack and the bar's
// colors go back; with false, as when a cell opens the purchase confirmation, the screen stays on
// the stack and the bar keeps its dark widgets for the card.
void KZUICharacterPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    // Back 3 s later, where the banner belongs (not in a new player's first games).
    if (KZADManager* ads = KZADManager::Instance()) ads->RestoreBanner(BannerReturnDelay);
    // Leaving for the home screen over the road: the bar's widgets turn bright again.
    if (removeShownScenePanelStack)
        if (KZUINaviContainer* navi = KZUINaviContainer::Instance())
            navi->StartAniColor(navi->brightWidgetColor, KZUINaviContainer::WidgetColorAniDuration);
}

int KZUICharacterPanel::GetCharacterPrice(KZCharacterType characterType) {
    switch (characterType) {
        case KZCharacterType::Face:
            return KZDataManager::CharacterFacePrice;
        case KZCharacterType::Flag:
            return KZDataManager::CharacterFlagPrice;
        case KZCharacterType::Pattern:
            return KZDataManager::CharacterPatternPrice;
        default:
            rt::Log::Warning(
                "\n\n ********* KAZEMO Error ********** \n KZUICharacterPanel.GetCharacterPrice: "
                "characterType " +
                std::to_string(static_cast<int>(characterType)) + " is none of the three kinds; price " +
                std::to_string(OtherCharacterPrice));
            return OtherCharacterPrice;
    }
}

// With no tab open the kind is None, so the result is OtherCharacterPrice and a warning is logged.
int KZUICharacterPanel::GetOpenedTabCharacterPrice() const {
    return GetCharacterPrice(openedCharacterTab != nullptr ? openedCharacterTab->characterType
                                                           : KZCharacterType::None);
}

// Called after a purchase. A character is bought from the open tab, so refreshing that one count
// is enough, and the open tab becomes the selected one because the new character is worn at once.
void KZUICharacterPanel::AddPurchasedItemCountText() {
    UpdateCountText(openedCharacterTab);
    selectedCharacterTab = openedCharacterTab;
}

void KZUICharacterPanel::UpdateCountText(KZUICharacterTab* tab) {
    KZDataManager* data = KZDataManager::Instance();
    if (tab == nullptr || data == nullptr) return;
    tab->UpdateItemCountText(data->GetUnlockedCharacterCount(tab->characterType),
                             TotalOf(tab->characterType));
}

// Returns false when nothing changes, that is for null or the tab already open, and the grid is
// then not refilled. The old tab is unselected before the pointer moves on, as it could not be
// reached through it afterwards. The new tab's own selected look is not set here, and
// selectedCharacterTab stays as it was until a character is chosen.
bool KZUICharacterPanel::SetOpenedCharacterTab(KZUICharacterTab* characterTab) {
    if (characterTab == nullptr || characterTab == openedCharacterTab) return false;
    if (openedCharacterTab != nullptr) openedCharacterTab->Unselected(true);
    openedCharacterTab = characterTab;
    if (scrollView != nullptr) scrollView->Show(characterTab->characterType);
    return true;
}

// Called by a cell when an owned character is tapped, after the scroll view has taken the new
// selection.
void KZUICharacterPanel::SelectedItemBtn() {
    selectedCharacterTab = openedCharacterTab;
}

// Gives null for None and also for a kind whose tab was not found, so the result needs a check
// before use.
KZUICharacterTab* KZUICharacterPanel::TabOf(KZCharacterType characterType) const {
    switch (characterType) {
        case KZCharacterType::Pattern:
            return patternTab;
        case KZCharacterType::Face:
            return faceTab;
        case KZCharacterType::Flag:
            return flagTab;
        default:
            return nullptr;
    }
}
