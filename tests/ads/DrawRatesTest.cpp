// How often the game's draws show a player each offer, measured through the real state machine
// over many seeded draws: the sudden offer on coming home, and the result screen's lure.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "AdGameFixture.h"
#include "ads/KZADMRecManager.h"
#include "flow/KZGameManager.h"
#include "flow/KZResultLureType.h"
#include "platform/core/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/loop/Engine.h"
#include "platform/services/GameServicePlatform.h"
#include "ui/KZUIContainer.h"
#include "ui/KZUIScenePanel.h"

namespace ads_test {
namespace {

// Whether `count` of `trials` is within three standard deviations of a share of `p`.
::testing::AssertionResult WithinThreeSigma(int count, int trials, double p) {
    const double rate = static_cast<double>(count) / trials;
    const double sigma = std::sqrt(p * (1.0 - p) / trials);
    std::ostringstream figures;
    figures << count << " of " << trials << " = " << rate * 100.0 << " %, expected " << p * 100.0 << " % +- "
            << 3.0 * sigma * 100.0 << " (3 sd)";
    if (std::fabs(rate - p) <= 3.0 * sigma) return ::testing::AssertionSuccess() << figures.str();
    return ::testing::AssertionFailure() << figures.str();
}

class DrawRatesTest : public AdGameFixture {
protected:
    // Frames of 1/6 s (still under the engine's cap on one frame's time): the screens fade in
    // real time, so a whole game takes a tenth of the steps it would at 60 frames a second.
    // What is drawn does not depend on the frame's length (the counts are the same as at 60).
    static constexpr double FrameSeconds = 1.0 / 6.0;
    DrawRatesTest() : AdGameFixture([] { return std::make_unique<rt::HeadlessBackend>(FrameSeconds); }) {}

    // How much faster game time runs in the whole games below: a second of game time a frame.
    static constexpr float FastForward = 6.0f;

    bool InState(KZGameState state) {
        return WaitUntil(3.0, [state] { return Manager()->currGameState == state; });
    }
    // One whole game from the home screen back to it, its timed states at `FastForward` times
    // the speed: the play button, a car that ends the run at once (after `score` points) and the
    // result screen's home button come as the calls they make. Returns the result's lure.
    KZResultLureType PlayOneGame(int score) {
        Manager()->StartHomeEndState();
        EXPECT_TRUE(InState(KZGameState::Play));
        Data()->AddCurrentScore(score);
        Manager()->StartPlayDeadBeginState();
        EXPECT_TRUE(InState(KZGameState::Result));
        const KZResultLureType lure = Manager()->lureType;
        if (lure == KZResultLureType::MRec) {
            EXPECT_TRUE(KZADMRecManager::Instance()->needShowNow) << "the rectangle is asked for";
            EXPECT_FALSE(Banner()->needShowNow) << "and the banner went at the end of play";
        }
        Manager()->SetNextGameState(KZGameState::HomeBegin);
        Manager()->StartResultEndState();
        EXPECT_TRUE(InState(KZGameState::Home));
        return lure;
    }
};

// The result lure of a save past its first games, with no record in reach and no weekly
// ranking to show: per the rule, the free coins on a first draw of at most 10 (11 in 100); else
// the rectangle on a second draw of at most 80 (81 in 100); else the cross promotion on a third
// of at most 50 (51 in 100), else the share offer. Measured over whole games, so every draw that
// the other states make sits between two lure draws as in play.
TEST_F(DrawRatesTest, TheResultLuresComeAsTheRuleDrawsThemForASaveAfterItsFirstGames) {
    // No game service: no weekly ranking to show, whatever the games score.
    rt::GameServicePlatform::SetCurrent(nullptr);
    ReachHome();
    Data()->SetPlayCountAllTime(10);
    Data()->SetBestScore(1000000);
    rt::Engine::Current()->GetTime().timeScale = FastForward;
    PlayOneGame(42);  // the first game of the launch: the ad lures need a second
    constexpr int Games = 2000;
    std::map<KZResultLureType, int> seen;
    for (int game = 0; game < Games; ++game) {
        const KZResultLureType lure = PlayOneGame(42);
        ++seen[lure];
        if (HasFailure()) {
            ADD_FAILURE() << "game " << game;
            return;
        }
    }
    rt::Engine::Current()->GetTime().timeScale = 1.0f;
    const double coinFree = 0.11;
    const double mrec = (1.0 - coinFree) * 0.81;
    const double crossPromo = (1.0 - coinFree) * 0.19 * 0.51;
    const double share = (1.0 - coinFree) * 0.19 * 0.49;
    for (const auto& [lure, p] :
         {std::pair{KZResultLureType::CoinFree, coinFree}, std::pair{KZResultLureType::MRec, mrec},
          std::pair{KZResultLureType::CrossPromo, crossPromo}, std::pair{KZResultLureType::Share, share}}) {
        const ::testing::AssertionResult within = WithinThreeSigma(seen[lure], Games, p);
        EXPECT_TRUE(within) << ToString(lure);
        std::cout << ToString(lure) << ": " << within.message() << "\n";
    }
    EXPECT_EQ(seen[KZResultLureType::Rate] + seen[KZResultLureType::Leaderboard] +
                  seen[KZResultLureType::Banner] + seen[KZResultLureType::None],
              0);
}

// The sudden offer on every arrival at home with a video ready and two games played this launch:
// 21 in 100, never together with the interstitial, which is asked for on every arrival without
// the offer (an interstitial is always ready and the 120 s between two are waived, so it shows on
// every fourth request).
TEST_F(DrawRatesTest, TheSuddenOfferComesOn21InEvery100ArrivalsAndNeverWithTheInterstitial) {
    ReachHome();
    Data()->StartPlayBeginState();
    Data()->StartPlayBeginState();
    Data()->SetPlayCountAllTime(10);
    Run("ads load a video");
    Run("ads load b video");
    const std::string first = Ads()["interstitial"]["networks"][0];
    const std::string loadInterstitial =
        "ads load " + std::string(first == "A" ? "a" : "b") + " interstitial";
    Run(loadInterstitial);
    KZUIContainer* ui = KZUIContainer::Instance();
    KZUIScenePanel* offer = ui->suddenRewardAdPanel;
    constexpr int Arrivals = 1200;
    int offers = 0;
    int interstitials = 0;
    for (int arrival = 0; arrival < Arrivals; ++arrival) {
        SCOPED_TRACE(arrival);
        ASSERT_TRUE(Video()->HasAd());
        const int requests = Interstitial()->showRequestCount;
        Interstitial()->lastAdShownTime = -1000.0f;
        Manager()->StartHomeBeginState();
        ASSERT_TRUE(InState(KZGameState::Home));
        const bool offered = offer->IsShown();
        const bool interstitial = Interstitial()->isShown;
        if (offered) {
            ++offers;
            EXPECT_FALSE(interstitial);
            EXPECT_EQ(Interstitial()->showRequestCount, requests) << "no request with the offer";
            Manager()->BackNavigation();
        } else {
            EXPECT_EQ(Interstitial()->showRequestCount, interstitial ? 0 : requests + 1);
        }
        if (interstitial) {
            ++interstitials;
            Run("ads complete");
            Run("ads close");
            Run("frames 2");
            Run(loadInterstitial);
        }
        Run("frames 2");
    }
    EXPECT_GT(interstitials, Arrivals / 5);
    EXPECT_TRUE(WithinThreeSigma(offers, Arrivals, 0.21));
    std::cout << "sudden offer: " << WithinThreeSigma(offers, Arrivals, 0.21).message() << "; interstitials "
              << interstitials << "\n";
}

}  // namespace
}  // namespace ads_test
