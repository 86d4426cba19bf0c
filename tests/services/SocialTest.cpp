// The three social pieces: the like button's deep link with its 0.3 s fall-back to the web page,
// the share button's sheet and its "Native" event whatever the result, and the social SDK's
// start (activation, or initialisation and its failure) with the game stopped under its screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/KZConst.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/ShareService.h"
#include "platform/services/SocialService.h"
#include "services/KZAnalyticsManager.h"
#include "services/KZFacebookManager.h"
#include "services/KZUIFbLikeBtn.h"
#include "services/KZUIShareBtn.h"
#include "support/EngineFixture.h"

namespace {

// A social SDK as the test says: with or without the network's app, initialised or not.
class ScriptedSocial final : public rt::SocialService {
public:
    bool hasApp = false;
    bool initialized = true;
    int activations = 0;
    std::vector<std::string> appLinks;
    InitDone initDone;
    HideGameView hideGameView;

    bool IsInitialized() const override { return initialized; }
    void Init(InitDone done, HideGameView hide) override {
        initDone = std::move(done);
        hideGameView = std::move(hide);
    }
    void ActivateApp() override { ++activations; }
    bool OpenAppLink(const std::string& url) override {
        appLinks.push_back(url);
        // The app comes to the front: the game goes to the background.
        if (hasApp && rt::Engine::Current()) rt::Engine::Current()->GetApplication().NotifyPause(true);
        return hasApp;
    }
};

// A share sheet that stays open until the test closes it.
class HeldSheet final : public rt::ShareService {
public:
    std::vector<rt::ShareContent> shares;
    Finished finished;
    bool CanShare(rt::ShareTarget) const override { return true; }
    void Share(rt::ShareTarget target, const rt::ShareContent& content, float, float,
               Finished done) override {
        EXPECT_EQ(target, rt::ShareTarget::Sheet);
        shares.push_back(content);
        finished = std::move(done);
    }
};

class SocialTest : public rt::test::EngineFixture {
protected:
    SocialTest() {
        rt::Settings::Current().LoadFile(std::string(RT_SOURCE_ASSETS) + "/settings.json");
        rt::AnalyticsService::SetCurrent(&analytics);
        Make<KZAnalyticsManager>("Analytics")->Create();
    }
    ~SocialTest() override {
        engine.GetApplication().NotifyPause(false);
        rt::AnalyticsService::SetCurrent(nullptr);
    }
    // Frames of 1/60 s until `seconds` of real time have passed since the tap.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    ScriptedSocial social;
    rt::RecordingAnalyticsService analytics;
    rt::OpenUrlRecorder urls;
};

TEST_F(SocialTest, WithoutTheAppTheLikeButtonOpensTheWebPageAfterThreeTenthsOfASecond) {
    KZUIFbLikeBtn* like = Make<KZUIFbLikeBtn>("Like Btn");
    Step();
    // The settings screen holds game time; the wait is real time all the same.
    engine.GetTime().timeScale = 0.0f;
    like->OnClick();
    EXPECT_EQ(social.appLinks, std::vector<std::string>{KZConst::strFBAppUrl()}) << "the deep link first";
    StepSeconds(0.25);
    EXPECT_TRUE(urls.Urls().empty()) << "not before 0.3 s";
    StepSeconds(0.1);
    EXPECT_EQ(urls.Urls(), std::vector<std::string>{KZConst::strFBSiteUrl()});
    StepSeconds(1.0);
    EXPECT_EQ(urls.Urls().size(), 1u) << "once per tap";
}

TEST_F(SocialTest, ASecondTapRestartsTheWait) {
    KZUIFbLikeBtn* like = Make<KZUIFbLikeBtn>("Like Btn");
    Step();
    like->OnClick();
    StepSeconds(0.2);
    like->OnClick();
    StepSeconds(0.2);
    EXPECT_TRUE(urls.Urls().empty()) << "0.4 s after the first tap, 0.2 s after the second";
    StepSeconds(0.15);
    EXPECT_EQ(urls.Urls().size(), 1u) << "one page for the two taps";
}

TEST_F(SocialTest, WithTheAppTheWebPageStaysClosed) {
    social.hasApp = true;
    KZUIFbLikeBtn* like = Make<KZUIFbLikeBtn>("Like Btn");
    Step();
    like->OnClick();
    EXPECT_TRUE(like->launchedApp);
    StepSeconds(1.0);
    EXPECT_TRUE(urls.Urls().empty());
}

TEST_F(SocialTest, TheShareButtonSharesTheInvitationAndReportsNativeEvenWhenCancelled) {
    HeldSheet sheet;
    KZUIShareBtn* share = Make<KZUIShareBtn>("Share Btn");
    Step();
    share->OnClick();
    Step();
    share->OnClick();  // the sheet is still open: no second one
    Step();
    ASSERT_EQ(sheet.shares.size(), 1u);
    EXPECT_EQ(sheet.shares[0].text, "Download #RoadTrot ");
    EXPECT_EQ(sheet.shares[0].link, KZConst::ThisAppSiteUrl());
    EXPECT_TRUE(analytics.events.empty()) << "nothing until the sheet closes";
    sheet.finished(rt::ShareResult::Cancelled);
    EXPECT_EQ(analytics.events, std::vector<std::string>{"Share ShareType=Native"});
    share->OnClick();
    Step(2);
    EXPECT_EQ(sheet.shares.size(), 2u) << "closed, it shares again";
}

TEST_F(SocialTest, AnInitialisedSdkHearsTheActivationOnTheFirstFrame) {
    Make<KZFacebookManager>("Facebook Manager");
    EXPECT_EQ(social.activations, 0);
    Step();
    EXPECT_EQ(social.activations, 1);
    EXPECT_FALSE(social.initDone) << "no second initialisation";
}

TEST_F(SocialTest, AnSdkStartedByTheManagerReportsActivationOrItsFailure) {
    social.initialized = false;
    KZFacebookManager* manager = Make<KZFacebookManager>("Facebook Manager");
    Step();
    ASSERT_TRUE(social.initDone);
    rt::LogCapture log;
    social.initDone();  // still not initialised
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(social.activations, 0);
    social.initialized = true;
    manager->InitCallback();
    EXPECT_EQ(social.activations, 1);

    social.hideGameView(false);  // the SDK's own screen covers the game
    EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
    social.hideGameView(true);
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

}  // namespace
