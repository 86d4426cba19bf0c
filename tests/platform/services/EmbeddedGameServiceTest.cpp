// The embedded game service: answers come on the main loop in a later frame, never inside the
// call; a profile keeps its player from one start to the next; scores reach the shared file and
// come back ranked for everyone on the machine.
#include "platform/services/EmbeddedGameService.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/TempDirectory.h"
#include "platform/core/LocalClock.h"
#include "platform/services/GameServicePlayer.h"
#include "support/EngineFixture.h"

namespace embedded_game_service_test {
namespace {

constexpr const char* Board = "cubetrek.score";

class FixedClock final : public rt::LocalClock {
public:
    int64_t now = rt::LocalClock::TicksFromLocalDate(2027, 1, 6, 12);
    int64_t NowTicks() const override { return now; }
};

class EmbeddedGameServiceTest : public rt::test::EngineFixture {
protected:
    std::unique_ptr<rt::EmbeddedGameService> MakeService(const std::string& profile) {
        auto service = std::make_unique<rt::EmbeddedGameService>(
            shared.Path(), profiles.File(profile), clock, std::vector<std::string>{"cubetrek.10times"});
        engine.AddModule(service.get());
        return service;
    }
    void Remove(rt::EmbeddedGameService& service) { engine.RemoveModule(&service); }
    // Steps frames (letting the worker finish) until `done`.
    bool Await(rt::EmbeddedGameService& service, const bool& done) {
        for (int frame = 0; frame < 10 && !done; ++frame) {
            service.WaitUntilIdle();
            Step();
        }
        return done;
    }
    void SignIn(rt::EmbeddedGameService& service) {
        bool done = false;
        service.Authenticate([&](bool ok, const std::string& error) {
            EXPECT_TRUE(ok) << error;
            done = true;
        });
        ASSERT_TRUE(Await(service, done));
    }
    void Report(rt::EmbeddedGameService& service, int64_t score) {
        bool done = false;
        service.ReportScore(Board, score, [&](bool ok, const std::string& error) {
            EXPECT_TRUE(ok) << error;
            done = true;
        });
        ASSERT_TRUE(Await(service, done));
    }
    rt::GameServiceScoresAnswer Load(rt::EmbeddedGameService& service, rt::LeaderboardTimeScope scope) {
        bool done = false;
        rt::GameServiceScoresAnswer got;
        service.LoadScores(rt::GameServiceLeaderboard{Board, 4, scope},
                           [&](const rt::GameServiceScoresAnswer& a) {
                               got = a;
                               done = true;
                           });
        EXPECT_TRUE(Await(service, done));
        return got;
    }

    TempDirectory shared, profiles;
    FixedClock clock;
};

TEST_F(EmbeddedGameServiceTest, AnswersArriveInALaterFrameNeverInsideTheCall) {
    auto service = MakeService("a");
    bool answered = false;
    int64_t answeredFrame = -1;
    const int64_t calledFrame = Frame();
    service->Authenticate([&](bool, const std::string&) {
        answered = true;
        answeredFrame = Frame();
    });
    EXPECT_FALSE(answered) << "not inside the call";
    service->WaitUntilIdle();
    EXPECT_FALSE(answered) << "not on the worker thread either";
    ASSERT_TRUE(Await(*service, answered));
    EXPECT_GT(answeredFrame, calledFrame);
    EXPECT_TRUE(service->IsSignedIn());
    Remove(*service);
}

TEST_F(EmbeddedGameServiceTest, CallsBeforeSignInAreRefusedWithAReason) {
    auto service = MakeService("a");
    bool done = false;
    std::string error;
    service->ReportScore(Board, 5, [&](bool ok, const std::string& why) {
        EXPECT_FALSE(ok);
        error = why;
        done = true;
    });
    EXPECT_FALSE(done);
    ASSERT_TRUE(Await(*service, done));
    EXPECT_NE(error.find("not signed in"), std::string::npos) << error;
    EXPECT_EQ(service->LocalPlayerId(), "");
    Remove(*service);
}

TEST_F(EmbeddedGameServiceTest, AProfileKeepsItsPlayerAndNameAcrossStarts) {
    std::string id, name;
    {
        auto service = MakeService("a");
        SignIn(*service);
        id = service->LocalPlayerId();
        name = service->LocalPlayerDisplayName();
        Remove(*service);
    }
    EXPECT_FALSE(id.empty());
    EXPECT_NE(name.find(' '), std::string::npos) << "a generated two-word name: " << name;
    auto again = MakeService("a");
    SignIn(*again);
    EXPECT_EQ(again->LocalPlayerId(), id);
    EXPECT_EQ(again->LocalPlayerDisplayName(), name);
    // A new name is kept; a blank one is refused.
    EXPECT_TRUE(again->SetPlayerName("  Zoë the Quick  "));
    EXPECT_FALSE(again->SetPlayerName(" \t "));
    EXPECT_EQ(again->LocalPlayerDisplayName(), "Zoë the Quick");
    Remove(*again);
    EXPECT_EQ(rt::GameServicePlayer::LoadOrCreate(profiles.File("a")).name, "Zoë the Quick");
}

TEST_F(EmbeddedGameServiceTest, AnUnreadablePlayerFileStartsANewPlayer) {
    std::filesystem::create_directories(profiles.File("a"));
    std::ofstream(profiles.File("a") + "/" + rt::GameServicePlayer::FileName) << "{not json";
    const rt::GameServicePlayer player = rt::GameServicePlayer::LoadOrCreate(profiles.File("a"));
    EXPECT_FALSE(player.playerId.empty());
    EXPECT_FALSE(player.name.empty());
    EXPECT_EQ(rt::GameServicePlayer::LoadOrCreate(profiles.File("a")).playerId, player.playerId)
        << "and keeps it";
}

TEST_F(EmbeddedGameServiceTest, ProfilesOfOneMachineSeeEachOther) {
    auto a = MakeService("a");
    auto b = MakeService("b");
    SignIn(*a);
    SignIn(*b);
    Report(*a, 40);
    Report(*b, 70);
    Report(*a, 30);  // below its best: nothing changes
    const rt::GameServiceScoresAnswer seen = Load(*a, rt::LeaderboardTimeScope::Week);
    ASSERT_TRUE(seen.scores.has_value()) << seen.error;
    ASSERT_EQ(seen.scores->size(), 2u);
    EXPECT_EQ((*seen.scores)[0].displayName, b->LocalPlayerDisplayName());
    EXPECT_EQ((*seen.scores)[0].value, 70);
    ASSERT_TRUE(seen.localPlayerScore.has_value());
    EXPECT_EQ(seen.localPlayerScore->value, 40);
    EXPECT_EQ(seen.localPlayerScore->rank, 2);
    // A week later, this week's list is empty and all time still has both.
    clock.now += 7 * rt::LocalClock::TicksPerDay;
    EXPECT_TRUE(Load(*b, rt::LeaderboardTimeScope::Week).scores->empty());
    EXPECT_EQ(Load(*b, rt::LeaderboardTimeScope::AllTime).scores->size(), 2u);
    Remove(*a);
    Remove(*b);
}

TEST_F(EmbeddedGameServiceTest, AchievementsAreStoredForThePlayer) {
    auto service = MakeService("a");
    EXPECT_FALSE(service->CreateAchievement("cubetrek.unknown").has_value());
    SignIn(*service);
    std::optional<rt::GameServiceAchievement> made = service->CreateAchievement("cubetrek.10times");
    ASSERT_TRUE(made.has_value());
    made->percentCompleted = 37.5;
    service->ReportAchievement(*made);
    bool done = false;
    rt::GameServiceAchievementsAnswer got;
    service->LoadAchievements([&](const rt::GameServiceAchievementsAnswer& answer) {
        got = answer;
        done = true;
    });
    ASSERT_TRUE(Await(*service, done));
    ASSERT_TRUE(got.achievements.has_value());
    ASSERT_EQ(got.achievements->size(), 1u);
    EXPECT_DOUBLE_EQ(got.achievements->front().percentCompleted, 37.5);
    Remove(*service);
}

}  // namespace
}  // namespace embedded_game_service_test
