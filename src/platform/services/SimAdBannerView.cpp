#include "platform/services/SimAdBannerView.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/loop/Screen.h"
#include "platform/scene/Node.h"
#include "platform/services/Localization.h"
#include "platform/services/SimAdLook.h"
#include "platform/services/SimAdSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace rt {

namespace {
using namespace simad;

void Set(Node* node, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
         glm::vec2 size) {
    Place(node, anchorMin, anchorMax, pivot, position, size);
}
// The size a text is designed at here; a longer string is then set smaller when it shows.
void SetFontSize(LocalizedText* text, int size) {
    if (text != nullptr) text->SetDesignedFontSize(size);
}
}  // namespace

SimAdBannerView::SimAdBannerView(const char* format, const SimAdSettings& settings, std::string unitId,
                                 glm::vec2 sizeUnits, Position position, glm::vec2 topLeftUnits)
    : SimAdObject("A", format, settings),
      unitId_(std::move(unitId)),
      sizeUnits_(sizeUnits),
      position_(position),
      topLeftUnits_(topLeftUnits) {
    // Build runs just this once, so the ads layer has to exist before the view is made; a view
    // made without one never gets a node.
    Build();
}

// The node goes with the ads layer (the scene); an explicit Destroy takes it down earlier.
SimAdBannerView::~SimAdBannerView() = default;

void SimAdBannerView::Build() {
    SimAdSystem* system = SimAdSystem::Current();
    Node* layer = system != nullptr ? system->Layer() : nullptr;
    if (layer == nullptr) return;
    node_ = layer->CreateChild(position_ == Position::Bottom ? "Ad Banner" : "Ad Rectangle");
    // The size is zero for now: the call to Place() at the end of Build works out the real one
    // from the screen.
    rect_ = simad::Place(node_, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    UiImage* background = Box(node_, kWhite, true);
    auto* button = node_->AddComponent<Button>();
    button->targetGraphic = background;
    button->onClick = [this] { Click(); };

    stripe_ = Box(node_->CreateChild("Stripe"), kWhite, false);
    icon_ = Box(node_->CreateChild("Icon"), kWhite, false);
    // These terms and font sizes are placeholders. OnLoadAnswered sets the terms of the chosen
    // game before the node first shows, and Place() overwrites the sizes.
    title_ = TermLabel(node_, "Title", "CrossPromo/PromoGameA Title", 40, kInk, Alignment::MiddleLeft);
    tagline_ = TermLabel(node_, "Tagline", "CrossPromo/PromoGameA Desc", 30, kGrey, Alignment::MiddleLeft);
    Node* badge = node_->CreateChild("Ad Badge");
    Box(badge, kChip, false);
    TermLabel(badge, "Text", "Ads/Ad", 30, kWhite);
    // Has to follow the creation of all the children, because it reaches the labels through their
    // pointers and the badge by its name.
    Place();
    Refresh();
}

// Sizes follow the game view as a device: density-independent units times its canvas units a
// unit. A strip is never wider than the game's column (a phone's banner on a view that became a
// tablet's is small, a tablet's on a view that became a phone's fills the width).
void SimAdBannerView::Place() {
    const Screen& screen = Screen::Current();
    // Again when the view or the language (the badge's word) changed.
    const std::string& language = Localization::Current().CurrentLanguage();
    if (node_ == nullptr ||
        (placedFor_ == glm::ivec2(screen.width, screen.height) && placedLanguage_ == language))
        return;
    placedFor_ = {screen.width, screen.height};
    placedLanguage_ = language;
    float k = SimAdSystem::CanvasUnitsPerUnit(screen);
    if (position_ == Position::Bottom && sizeUnits_.x > 0.0f)
        k = std::min(k, Canvas::SizeFor(screen).x / sizeUnits_.x);
    const glm::vec2 size = sizeUnits_ * k;
    if (position_ == Position::Bottom)
        Set(node_, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, size);
    else
        Set(node_, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {topLeftUnits_.x * k, -topLeftUnits_.y * k},
            size);

    const float h = size.y;
    Node* badge = node_->Find("Ad Badge");
    Text* badgeText = badge->Find("Text")->GetComponent<Text>();
    if (size.x > 2.0f * size.y) {
        // A strip: the game's icon on the left, its name and line beside it; the badge at the
        // top right as wide as its word, and the name stops short of it.
        const float badgeHeight = h * 0.3f;
        SetFontSize(badge->Find("Text")->GetComponent<LocalizedText>(), static_cast<int>(badgeHeight * 0.7f));
        const float badgeWidth = std::max(h * 0.42f, badgeText->PreferredWidth() + badgeHeight * 0.5f);
        Set(badge, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {badgeWidth, badgeHeight});
        Set(stripe_->GetNode(), {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {h * 0.08f, 0.0f});
        Set(icon_->GetNode(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {h * 0.22f, 0.0f},
            {h * 0.8f, h * 0.8f});
        Set(title_->GetNode(), {0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {h * 1.15f, 0.0f},
            {-h * 1.15f - badgeWidth - h * 0.05f, -h * 0.06f});
        Set(tagline_->GetNode(), {0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.5f}, {h * 1.15f, 0.0f},
            {-h * 1.3f, -h * 0.06f});
        // One line each; a longer one is set smaller when it shows.
        title_->GetNode()->GetComponent<Text>()->wrap = false;
        tagline_->GetNode()->GetComponent<Text>()->wrap = false;
        SetFontSize(title_, static_cast<int>(h * 0.36f));
        SetFontSize(tagline_, static_cast<int>(h * 0.24f));
    } else {
        // A card: a band of the game's colour, the icon, then its name and line.
        Set(stripe_->GetNode(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, h * 0.36f});
        Set(icon_->GetNode(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -h * 0.36f},
            {h * 0.44f, h * 0.44f});
        Set(title_->GetNode(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, h * 0.24f},
            {-h * 0.1f, h * 0.16f});
        Set(tagline_->GetNode(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, h * 0.06f},
            {-h * 0.1f, h * 0.16f});
        title_->GetNode()->GetComponent<Text>()->alignment = Alignment::MiddleCenter;
        tagline_->GetNode()->GetComponent<Text>()->alignment = Alignment::MiddleCenter;
        SetFontSize(title_, static_cast<int>(h * 0.12f));
        SetFontSize(tagline_, static_cast<int>(h * 0.07f));
        const float badgeHeight = h * 0.13f;
        SetFontSize(badge->Find("Text")->GetComponent<LocalizedText>(), static_cast<int>(badgeHeight * 0.7f));
        Set(badge, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f},
            {std::max(h * 0.2f, badgeText->PreferredWidth() + badgeHeight * 0.5f), badgeHeight});
    }
}

void SimAdBannerView::SetTopLeftUnits(glm::vec2 topLeftUnits) {
    if (topLeftUnits == topLeftUnits_) return;
    topLeftUnits_ = topLeftUnits;
    placedFor_ = {-1, -1};
    Place();
}

void SimAdBannerView::Refresh() {
    if (node_ != nullptr) node_->SetActive(IsOnScreen());
}

bool SimAdBannerView::IsOnScreen() const {
    return !destroyed_ && visible_ && IsLoaded();
}

void SimAdBannerView::LoadAd(const SimAdRequest&) {
    if (destroyed_) return;
    // A new load replaces the shown ad when it answers; until then the old one stays.
    BeginLoad();
}

void SimAdBannerView::OnLoadAnswered(bool found, const std::string& why) {
    if (destroyed_) return;
    if (found) {
        SimAdSystem* system = SimAdSystem::Current();
        // Kept for Click, so that a tap opens the same game the banner pictures.
        promo_ = system != nullptr ? system->NextPromo() : 0;
        if (system != nullptr) {
            const SimAdPromo& game = system->Promo(promo_);
            icon_->sprite = system->PromoSprite(promo_);
            stripe_->color = game.color;
            title_->SetTerm(game.titleTerm);
            tagline_->SetTerm(game.taglineTerm);
        }
    } else {
        Log::Info("ads: " + unitId_ + " did not load: " + why);
    }
    // Comes before the callbacks, so a handler that asks IsOnScreen gets the new state.
    Refresh();
    if (found && onLoaded) onLoaded();
    if (!found && onFailedToLoad) onFailedToLoad();
}

void SimAdBannerView::Show() {
    // The wish is remembered even when no ad is loaded: the banner then appears once a load
    // succeeds.
    visible_ = true;
    Refresh();
}

void SimAdBannerView::Hide() {
    visible_ = false;
    Refresh();
}

void SimAdBannerView::Destroy() {
    if (destroyed_) return;
    // Set first: from here IsOnScreen is false, and LoadAd, Tick's layout, Click and a late answer
    // all do nothing.
    destroyed_ = true;
    onLoaded = nullptr;
    onFailedToLoad = nullptr;
    onLeavingApplication = nullptr;
    ForgetAd();
    if (node_ != nullptr) node_->Destroy();
    // Refresh and Place test this pointer, so a later Show or Hide changes the flag without
    // touching the node.
    node_ = nullptr;
}

void SimAdBannerView::Tick(double now) {
    SimAdObject::Tick(now);
    // A hidden banner is not laid out; a resize it missed is caught at the first tick after it
    // shows again.
    if (IsOnScreen()) Place();
}

void SimAdBannerView::Click() {
    // The event is raised after the store page has been asked for, and is raised even if there is
    // no ad system to open it.
    if (!IsOnScreen()) return;
    if (SimAdSystem* system = SimAdSystem::Current()) system->OpenPromo(promo_);
    if (onLeavingApplication) onLeavingApplication();
}

}  // namespace rt
