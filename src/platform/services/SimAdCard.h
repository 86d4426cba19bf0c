#pragma once
// The full-screen house ad of the simulated networks: a card over every screen for one of our
// games, with a countdown and a close button. An interstitial can be closed once its countdown
// has run out; a video can be skipped at any time (a skip pays nothing), and when its countdown
// has run out it counts as watched and its button closes it. A tap on the card opens the game's
// store page. The card takes every touch while it is up.
#include <array>

#include "platform/core/InplaceFunction.h"

namespace rt {

class Node;
class LocalizedText;
class SimAdSystem;
class Text;
class UiImage;

class SimAdCard {
public:
    enum class Kind { Interstitial, RewardedVideo };
    static constexpr float InterstitialSeconds = 5.0f;
    static constexpr float RewardedVideoSeconds = 15.0f;

    struct Callbacks {
        InplaceFunction<void()> watched;             // a video's countdown ran out
        InplaceFunction<void(bool watched)> closed;  // the card went away
        InplaceFunction<void()> clicked;             // the player tapped through to the store
    };

    explicit SimAdCard(SimAdSystem& system);

    // False (and nothing shown) when a card is up already.
    bool Show(Kind kind, int promo, Callbacks callbacks);
    bool IsShowing() const { return showing_; }
    Kind GetKind() const { return kind_; }
    float RemainingSeconds() const { return remaining_; }
    bool Watched() const { return watched_; }
    // Whether the close button shows (an interstitial's only after its countdown).
    bool CanClose() const;

    // Real time passing.
    void Tick(float seconds);
    // The countdown runs out now.
    void Finish();
    // The close (or skip) button. An interstitial before its countdown has run out stays.
    void Close();
    // A tap on the ad.
    void Click();

    Node* GetNode() const { return root_; }

private:
    void Build();
    void ShowCountdown();

    SimAdSystem& system_;
    Node* root_ = nullptr;
    UiImage* panel_ = nullptr;
    UiImage* art_ = nullptr;
    LocalizedText* title_ = nullptr;
    LocalizedText* tagline_ = nullptr;
    UiImage* play_ = nullptr;
    Node* countdown_ = nullptr;
    Text* countdownText_ = nullptr;
    Node* closeBtn_ = nullptr;
    Node* skipLabel_ = nullptr;
    Node* closeLabel_ = nullptr;
    Node* reward_ = nullptr;

    bool showing_ = false;
    bool watched_ = false;
    Kind kind_ = Kind::Interstitial;
    int promo_ = 0;
    float remaining_ = 0.0f;
    int shownSeconds_ = -1;
    std::array<char, 8> countdownChars_{};
    Callbacks callbacks_;
};

}  // namespace rt
