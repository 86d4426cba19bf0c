// The score on the play HUD through a run: best score at home, "0" when an endless run starts,
// the run's score after every roll with thousands separators; hidden in stage mode.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "HudFixture.h"
#include "data/DataTestFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "stage/KZTDCanvasScoreContainer.h"
#include "support/AllocationCounter.h"
#include "ui/KZUIText.h"

namespace hud_test {
namespace {

class ScoreDisplayTest : public HudFixture {
protected:
    void SetUp() override {
        LoadTestSettings();
        cloud = std::make_unique<rt::LocalCloudKeyValueStore>(cloudDir.Path());
        cloud->Open();
        data = std::make_unique<KZDataManager>(dataDir.Path(), *cloud, gameService, link, clock);
        data->Create();
        Build();
        score = KZTDCanvasScoreContainer::Instance();
        ASSERT_NE(score, nullptr);
    }
    void TearDown() override {
        data.reset();
        cloud.reset();
        rt::Settings::Current().Clear();
    }
    std::string Curr() const { return TextOf("Score Container/Curr Score"); }
    std::string Best() const { return TextOf("Score Container/Best Container/Score"); }
    bool Shown() const { return score->GetNode()->ActiveSelf(); }

    TempDirectory dataDir;
    TempDirectory cloudDir;
    rt::ManualLocalClock clock{rt::LocalClock::TicksFromLocalDate(2024, 10, 31, 12, 0, 0)};
    rt::RecordingGameService gameService;
    FakeGameLink link;
    std::unique_ptr<rt::LocalCloudKeyValueStore> cloud;
    std::unique_ptr<KZDataManager> data;
    KZTDCanvasScoreContainer* score = nullptr;
};

TEST_F(ScoreDisplayTest, EndlessRunShowsBestAtHomeThenTheRunsScore) {
    data->SetBestScore(1234567);
    canvas->StartHomeBeginState();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Curr(), "");
    EXPECT_EQ(Best(), "1,234,567");

    canvas->StartHomeEndState();
    EXPECT_EQ(Curr(), "0");
    canvas->StartPlayBeginState();
    EXPECT_EQ(Curr(), "0");

    data->AddCurrentScore(999);
    score->UpdateScores();
    EXPECT_EQ(Curr(), "999");
    data->AddCurrentScore(1);
    score->UpdateScores();
    EXPECT_EQ(Curr(), "1,000");
    EXPECT_EQ(Best(), "1,234,567");
}

// The biggest best score there is must stay inside its box on the home screen.
TEST_F(ScoreDisplayTest, AHugeBestScoreShrinksToItsBox) {
    canvas->StartHomeBeginState();
    rt::Text* text = score->bestScoreText->text;
    ASSERT_NE(text, nullptr);
    const int madeSize = text->fontSize;
    const float boxWidth = score->bestScoreText->GetNode()->GetComponent<rt::RectTransform>()->Width();

    data->SetBestScore(std::numeric_limits<int64_t>::max());
    canvas->StartHomeBeginState();
    EXPECT_EQ(Best(), "9,223,372,036,854,775,807");
    EXPECT_LT(text->fontSize, madeSize);
    EXPECT_LE(text->PreferredWidth(), boxWidth);
    EXPECT_EQ(text->LineCount(), 1);

    // A short score again: the size the text was made with.
    data->SetBestScore(42);
    canvas->StartHomeBeginState();
    EXPECT_EQ(text->fontSize, madeSize);
}

TEST_F(ScoreDisplayTest, StageRunHidesTheScoreUntilHome) {
    game->currStageLevel = 1;
    game->currStageNum = 3;
    canvas->StartHomeBeginState();
    canvas->StartHomeEndState();
    EXPECT_FALSE(Shown());
    canvas->StartPlayBeginState();
    EXPECT_FALSE(Shown());

    game->currStageLevel = game->currStageNum = 0;
    canvas->StartHomeBeginState();
    EXPECT_TRUE(Shown());
}

// What the HUD does while a run goes on: the bar every frame, the score after every roll, the
// flash coming and going, a banner at each wave end. Once every glyph has been drawn, none of
// it touches the heap.
TEST_F(ScoreDisplayTest, PlayFramesAllocateNothing) {
    RT_SKIP_WITHOUT_POOLS();
    game->currGameState = KZGameState::PlayBegin;
    canvas->StartHomeBeginState();
    canvas->StartHomeEndState();
    canvas->StartPlayBeginState();
    game->currGameState = KZGameState::Play;
    auto playFor = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            canvas->staminaContainer->SetCurrentPercent(static_cast<float>(frame % 120) / 119.0f);
            if (frame % 10 == 0) {
                data->AddCurrentScore(frame % 200 == 0 ? 10 : 1);
                score->UpdateScores();
            }
            if (frame % 240 == 0) {
                play->wave += 1;
                canvas->StartPlayWaveEndMode();
            }
            Step();
        }
    };
    // Every digit has been drawn once, in the score's sizes and in the banner's.
    data->AddCurrentScore(1234567890 - 100);
    score->UpdateScores();
    play->wave = 1234567890;
    canvas->StartPlayWaveEndMode();
    Step();
    play->wave = 1;
    playFor(300);

    rt::test::AllocationCounter counter;
    counter.Start();
    playFor(1200);
    counter.Stop();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(play->waveBeginCount, 0);
}

}  // namespace
}  // namespace hud_test
