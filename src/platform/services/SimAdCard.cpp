/*
 * Plays one full-screen ad at a time on a node tree that is built at the first Show and reused
 * after that. Show stores the callbacks and starts the countdown, Tick runs it down and Finish
 * ends it; Close hides the card and reports whether a video was watched. ShowCountdown derives the
 * chip, the button, its label and the reward line from the kind, the time left and the watched
 * flag, so it has to run after any of these change.
 */
#include "platform/services/SimAdCard.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/scene/Node.h"
#include "platform/services/SimAdLook.h"
#include "platform/services/SimAdSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace rt {

namespace {
using namespace simad;

Text* Label(Node* parent, const char* name, int size, glm::vec4 color) {
    Node* node = parent->CreateChild(name);
    Place(node, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* text = node->AddComponent<Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = Alignment::MiddleCenter;
    text->raycastTarget = false;
    return text;
}
}  // namespace

SimAdCard::SimAdCard(SimAdSystem& system) : system_(system) {}

void SimAdCard::Build() {
    Node* layer = system_.Layer();
    // Without a layer the root stays null and Show returns false; the next Show tries again. Once
    // built, the tree is kept.
    if (layer == nullptr || root_ != nullptr) return;
    root_ = layer->CreateChild("Ad Card");
    Place(root_, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Box(root_, kDim, true);  // the dim backdrop takes every touch around the card

    Node* panel = root_->CreateChild("Ad Card Panel");
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {900.0f, 1360.0f});
    panel_ = Box(panel, kWhite, true);
    auto* panelButton = panel->AddComponent<Button>();
    panelButton->targetGraphic = panel_;
    panelButton->onClick = [this] { Click(); };

    Node* art = panel->CreateChild("Art");
    Place(art, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {720.0f, 720.0f});
    art_ = Box(art, kWhite, false);

    Node* title = panel->CreateChild("Title");
    Place(title, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -820.0f}, {-80.0f, 130.0f});
    title_ = TermLabel(title, "Text", "CrossPromo/PromoGameA Title", 92, kInk);

    Node* tagline = panel->CreateChild("Tagline");
    Place(tagline, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -960.0f}, {-120.0f, 140.0f});
    tagline_ = TermLabel(tagline, "Text", "CrossPromo/PromoGameA Desc", 50, kGrey);

    Node* play = panel->CreateChild("Play");
    Place(play, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 70.0f}, {620.0f, 150.0f});
    play_ = Box(play, kAccent, false);
    TermLabel(play, "Text", "Ads/PlayFree", 64, kWhite);

    Node* badge = root_->CreateChild("Ad Badge");
    Place(badge, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -40.0f}, {130.0f, 90.0f});
    Box(badge, kLightChip, false);
    TermLabel(badge, "Text", "Ads/Ad", 52, kWhite);

    countdown_ = root_->CreateChild("Countdown");
    Place(countdown_, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {130.0f, 110.0f});
    Box(countdown_, kLightChip, false);
    countdownText_ = Label(countdown_, "Text", 64, kWhite);

    closeBtn_ = root_->CreateChild("Ad Close Btn");
    // Sits left of the countdown, as a video shows both at once. The countdown covers 170 to 40
    // units from the right edge and this button ends at 190, which leaves a gap of 20.
    Place(closeBtn_, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-190.0f, -40.0f}, {260.0f, 110.0f});
    UiImage* closeImage = Box(closeBtn_, kLightChip, true);
    auto* closeButton = closeBtn_->AddComponent<Button>();
    closeButton->targetGraphic = closeImage;
    closeButton->onClick = [this] { Close(); };
    // Both labels fill the same button; ShowCountdown turns on exactly one of them.
    skipLabel_ = TermLabel(closeBtn_, "Skip", "Ads/Skip", 52, kWhite)->GetNode();
    closeLabel_ = TermLabel(closeBtn_, "Close", "Ads/Close", 52, kWhite)->GetNode();

    reward_ = root_->CreateChild("Reward");
    Place(reward_, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -170.0f}, {700.0f, 100.0f});
    Box(reward_, kAccent, false);
    TermLabel(reward_, "Text", "Ads/RewardEarned", 56, kWhite);

    root_->SetActive(false);
}

bool SimAdCard::Show(Kind kind, int promo, Callbacks callbacks) {
    // A refused Show leaves the running ad and its callbacks as they are. The callbacks passed in
    // are dropped without being called.
    if (showing_) return false;
    Build();
    if (root_ == nullptr) return false;
    kind_ = kind;
    promo_ = promo;
    callbacks_ = std::move(callbacks);
    showing_ = true;
    watched_ = false;
    remaining_ = kind == Kind::Interstitial ? InterstitialSeconds : RewardedVideoSeconds;
    // No countdown value equals -1, so ShowCountdown is sure to write the number for this show.
    shownSeconds_ = -1;
    const SimAdPromo& game = system_.Promo(promo);
    art_->sprite = system_.PromoSprite(promo);
    play_->color = game.color;
    title_->SetTerm(game.titleTerm);
    tagline_->SetTerm(game.taglineTerm);
    root_->SetActive(true);
    root_->SetSiblingIndex(root_->Parent()->ChildCount() - 1);  // above the banner and rectangle
    ShowCountdown();
    return true;
}

bool SimAdCard::CanClose() const {
    // A video can be closed from its first moment, an interstitial only at zero.
    return showing_ && (kind_ == Kind::RewardedVideo || remaining_ <= 0.0f);
}

void SimAdCard::ShowCountdown() {
    // Rounded up, so the number reads 5 through the whole first second and 1 until the very end
    // (0.3 left shows 1). The chip goes away exactly when no time is left.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    const bool running = seconds > 0;
    countdown_->SetActive(running);
    closeBtn_->SetActive(CanClose());
    skipLabel_->SetActive(kind_ == Kind::RewardedVideo && !watched_);
    closeLabel_->SetActive(kind_ == Kind::Interstitial || watched_);
    reward_->SetActive(watched_);
    // Runs each tick, but the text is rewritten only when the whole second changes. The digits are
    // formatted into a member buffer, so no string is built for it.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        auto [end, error] =
            std::to_chars(countdownChars_.data(), countdownChars_.data() + countdownChars_.size(), seconds);
        if (error == std::errc())
            countdownText_->SetText(
                std::string_view(countdownChars_.data(), static_cast<size_t>(end - countdownChars_.data())));
    }
}

void SimAdCard::Tick(float seconds) {
    // Once the time is out nothing more is counted, so Tick reaches Finish once per show.
    if (!showing_ || remaining_ <= 0.0f) return;
    remaining_ -= seconds;
    if (remaining_ <= 0.0f)
        Finish();
    else
        ShowCountdown();
}

void SimAdCard::Finish() {
    if (!showing_) return;
    // Clears what the last tick overshot, and the time left when Finish is called early.
    remaining_ = 0.0f;
    // The watched flag keeps a second Finish from paying twice. It is set and drawn before the
    // callback, so a handler that calls Close reports the video as watched.
    if (kind_ == Kind::RewardedVideo && !watched_) {
        watched_ = true;
        ShowCountdown();
        if (callbacks_.watched) callbacks_.watched();
        return;
    }
    ShowCountdown();
}

void SimAdCard::Close() {
    if (!CanClose()) return;
    // Cleared before the callback, since Show refuses while this is set.
    showing_ = false;
    root_->SetActive(false);
    // Moved out first: the callback may show the next ad.
    Callbacks done = std::move(callbacks_);
    callbacks_ = {};
    // Skipping a video with 9 seconds left passes false; closing it after the countdown passes
    // true. An interstitial passes false every time.
    if (done.closed) done.closed(watched_);
}

void SimAdCard::Click() {
    if (!showing_) return;
    // A tap does not close the card, so one show can report several clicks.
    system_.OpenPromo(promo_);
    if (callbacks_.clicked) callbacks_.clicked();
}

}  // namespace rt
