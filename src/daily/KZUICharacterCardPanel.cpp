/*
 * Joins the common panel behaviour to a character card. Create colours the background and sets up
 * the card, ShowCard and Hide then run the panel and its card together, with the base panel first.
 * Derived screens call ShowCard from their own Show.
 */
#include "daily/KZUICharacterCardPanel.h"

#include "daily/KZUICharacterCardContent.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiImage.h"
#include "ui/KZUIContainer.h"
#include "ui/navi/KZUINaviContainer.h"

namespace {
// Used when there is no UI root to give the recorded colour; alpha 0.85 lets 15% of the screen
// below through.
constexpr glm::vec4 FallbackPanelBgColor{1.0f, 1.0f, 1.0f, 0.85f};
}  // namespace

// Static and needing just the panel's node, so it also serves code outside this class; the node
// must not be null.
rt::UiImage* KZUICharacterCardPanel::TakePanelBg(rt::Node* panel) {
    rt::Node* bg = panel->Find("Bg");
    rt::UiImage* image = bg != nullptr ? bg->GetComponent<rt::UiImage>() : nullptr;
    if (image == nullptr) {
        rt::Log::Error(panel->Path() + ": the screen has no child \"Bg\" with an Image");
        return nullptr;
    }
    KZUIContainer* container = KZUIContainer::Instance();
    image->color = container != nullptr ? container->GetPanelBgColor() : FallbackPanelBgColor;
    return image;
}

void KZUICharacterCardPanel::Create() {
    KZUIScenePanel::Create();
    rt::Node* node = GetNode();
    bgImg = TakePanelBg(node);
    if (rt::Node* content = node->Find("Content Container"))
        cardContent = content->GetComponent<KZUICharacterCardContent>();
    if (cardContent == nullptr) {
        rt::Log::Error(node->Path() + ": the screen has no child \"Content Container\" with its card");
        return;
    }
    // Virtual, so a derived card also sets up its own buttons here.
    cardContent->Create();
}

void KZUICharacterCardPanel::ShowCard(const rt::Sprite& characterSprite) {
    KZUIScenePanel::Show();
    if (KZUINaviContainer* navi = KZUINaviContainer::Instance()) navi->ShowBackBtn();
    if (cardContent != nullptr) cardContent->Show(characterSprite);
}

void KZUICharacterCardPanel::Hide(bool removeShownScenePanelStack) {
    KZUIScenePanel::Hide(removeShownScenePanelStack);
    if (cardContent != nullptr) cardContent->Hide();
}
