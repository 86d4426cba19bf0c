// Achievement progress only rises, and lives in Redis, not in the server.
#include "TestServer.h"

namespace rts::test {
namespace {

class AchievementTest : public SingleNodeTest {};

// Sets 30, then 20, then 62.5 on one achievement: the lower value is accepted with 200 but changes
// nothing, and the higher one replaces it.
TEST_F(AchievementTest, ProgressIsNeverLoweredAndOutlivesTheServer) {
    TestHttpClient client = Client();
    TestPlayer p = RegisterTestPlayer(client);
    auto set = [&](const std::string& id, double percent) {
        return client.Post("/v1/achievements", {{"achievements", {{id, percent}}}}, p.token);
    };
    ASSERT_EQ(set("cubetrek.10times", 30).status, 200);
    TestAnswer lower = set("cubetrek.10times", 20);
    ASSERT_EQ(lower.status, 200);
    EXPECT_EQ(lower.body["achievements"]["cubetrek.10times"], 30.0);  // answered with the kept value
    ASSERT_EQ(set("cubetrek.10times", 62.5).status, 200);
    ASSERT_EQ(set("cubetrek.character.flag", 8).status, 200);

    // The second server starts with nothing in memory, so what it answers must come from Redis. A
    // new client is made because the old one's connection belonged to the stopped server.
    server_->Stop();
    StartServer();
    TestHttpClient again = Client();
    // The token still works as well, since the device record is also kept outside the server.
    TestAnswer kept = again.Get("/v1/achievements", p.token);
    ASSERT_EQ(kept.status, 200);
    EXPECT_EQ(kept.body["achievements"]["cubetrek.10times"], 62.5);
    EXPECT_EQ(kept.body["achievements"]["cubetrek.character.flag"], 8.0);
}

TEST_F(AchievementTest, UnknownIdsAndPercentsOutsideZeroToHundredAreRefused) {
    TestHttpClient client = Client();
    TestPlayer p = RegisterTestPlayer(client);
    // In order: above 100, below 0, a string instead of a number, an unknown id, an empty object,
    // and an array instead of an object.
    const nlohmann::json bad[] = {
        {{"achievements", {{"cubetrek.10times", 100.5}}}}, {{"achievements", {{"cubetrek.10times", -1}}}},
        {{"achievements", {{"cubetrek.10times", "50"}}}},  {{"achievements", {{"someone.else", 50}}}},
        {{"achievements", nlohmann::json::object()}},      {{"achievements", nlohmann::json::array()}},
    };
    for (const nlohmann::json& body : bad)
        EXPECT_EQ(client.Post("/v1/achievements", body, p.token).status, 400) << body.dump();
    // Nothing may be stored from a refused body.
    EXPECT_EQ(client.Get("/v1/achievements", p.token).body["achievements"], nlohmann::json::object());
}

}  // namespace
}  // namespace rts::test
