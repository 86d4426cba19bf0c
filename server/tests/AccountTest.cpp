// Registering, linking a second machine, and who may reach what.
#include "TestServer.h"

namespace rts::test {
namespace {

using http = boost::beast::http::verb;

class AccountTest : public SingleNodeTest {};

// Follows a link code through its whole life: made by the first machine, redeemed by the second,
// then refused. The second machine gets the same player but a token of its own.
TEST_F(AccountTest, SecondMachineLinksToTheSamePlayerWithACodeThatWorksOnce) {
    TestHttpClient first = Client(), second = Client();
    TestPlayer a = RegisterTestPlayer(first);
    TestAnswer code = first.Post("/v1/link/code", nullptr, a.token);
    ASSERT_EQ(code.status, 201) << code.body.dump();
    std::string shown = code.body["code"];
    // Four characters, a dash and four more; the key in Redis is built from the code without the
    // dash.
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[4], '-');
    // The code expires after ten minutes.
    RedisReply ttl = redis_->Command({"TTL", "link:" + shown.substr(0, 4) + shown.substr(5)});
    // The lower bound leaves ten seconds for a slow run. It also catches a missing key or one
    // without expiry, for which TTL answers -2 or -1.
    EXPECT_GT(ttl.integer, 590);
    EXPECT_LE(ttl.integer, 600);

    // Typed in lower case without the dash on the other machine.
    std::string typed;
    for (char c : shown)
        if (c != '-') typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    TestAnswer linked = second.Post("/v1/link", {{"code", typed}});
    ASSERT_EQ(linked.status, 201) << linked.body.dump();
    EXPECT_EQ(linked.body["playerId"], a.playerId);
    EXPECT_NE(linked.body["token"], a.token);

    TestAnswer me = second.Get("/v1/me", linked.body["token"]);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.body["playerId"], a.playerId);
    // The machine that registered counts as a device too, so one link makes two.
    EXPECT_EQ(me.body["devices"], 2);

    // A used code and one that was never given out get the same answer.
    EXPECT_EQ(second.Post("/v1/link", {{"code", shown}}).status, 404);
    EXPECT_EQ(second.Post("/v1/link", {{"code", "ZZZZ-ZZZZ"}}).status, 404);
}

// Sends twelve wrong codes against the default limit of ten, so the last two must be answered 429
// instead of 404.
TEST_F(AccountTest, WrongLinkCodesFromOneAddressAreRefusedAfterTheLimit) {
    TestHttpClient client = Client();
    int refusedForRate = 0;
    for (int i = 0; i < 12; ++i)
        if (client.Post("/v1/link", {{"code", "2222-2222"}}).status == 429) ++refusedForRate;
    EXPECT_EQ(refusedForRate, 2);  // ten wrong tries a minute
}

TEST_F(AccountTest, RequestsWithoutAValidTokenAreRefused) {
    TestHttpClient client = Client();
    TestPlayer a = RegisterTestPlayer(client);
    TestPlayer b = RegisterTestPlayer(client);
    // A token is player id, device id and secret joined by dots: the id fills 0 to 31, the device
    // 33 to 48, and the secret runs from 50 to the end.
    std::string aDevice = a.token.substr(33, 16), aSecret = a.token.substr(50);
    std::string bDevice = b.token.substr(33, 16), bSecret = b.token.substr(50);
    // Beyond the empty and shapeless tokens, these are built from real parts in wrong
    // combinations, so each of the three parts has to be checked against the others. The changed
    // secret swaps its last character for "0", or for "1" if it was "0" already, so it differs
    // whatever the token was.
    const std::string wrong[] = {
        "",
        "not-a-token",
        a.token.substr(0, a.token.size() - 1) + (a.token.back() == '0' ? "1" : "0"),  // secret changed
        b.playerId + "." + aDevice + "." + aSecret,  // A's device presented as B
        a.playerId + "." + bDevice + "." + bSecret,  // B's device presented as A
        a.playerId + "." + aDevice + "." + bSecret,
    };
    for (const std::string& token : wrong) {
        TestAnswer answer = client.Get("/v1/cloud", token);
        EXPECT_EQ(answer.status, 401) << "token \"" << token << "\"";
        EXPECT_EQ(answer.body["error"], "unauthorized");
    }
    // Redis holds only a hash of the secret.
    RedisReply stored = redis_->Command({"HGET", "devices:{" + a.playerId + "}", aDevice});
    // The device must be found first, or the comparison below would pass on an empty answer.
    ASSERT_FALSE(stored.IsNil());
    EXPECT_NE(stored.str, aSecret);
}

// Player A writes a cloud key and an achievement; B must see neither, and B's own write of the
// same key must leave A's value at 500.
TEST_F(AccountTest, OnePlayerNeverSeesAnothersData) {
    TestHttpClient client = Client();
    TestPlayer a = RegisterTestPlayer(client);
    TestPlayer b = RegisterTestPlayer(client);
    ASSERT_EQ(
        client.Put("/v1/cloud", {{"keys", {{"coin", {{"value", 500}, {"version", 1}}}}}}, a.token).status,
        200);
    ASSERT_EQ(client.Post("/v1/achievements", {{"achievements", {{"cubetrek.10times", 40}}}}, a.token).status,
              200);
    EXPECT_EQ(client.Get("/v1/cloud", b.token).body["keys"], nlohmann::json::object());
    EXPECT_EQ(client.Get("/v1/achievements", b.token).body["achievements"], nlohmann::json::object());
    // B's write of the same key is B's own.
    ASSERT_EQ(client.Put("/v1/cloud", {{"keys", {{"coin", {{"value", 1}, {"version", 1}}}}}}, b.token).status,
              200);
    EXPECT_EQ(client.Get("/v1/cloud", a.token).body["keys"]["coin"]["value"], 500);
    // A player id in the query changes nothing: the caller is whoever the token says.
    EXPECT_EQ(client.Get("/v1/cloud?playerId=" + a.playerId, b.token).body["keys"]["coin"]["value"], 1);
}

// The empty name, the control character and the 21 characters are each refused with 400, and the
// board at the end must still show the first name.
TEST_F(AccountTest, DisplayNameIsCheckedAndShownOnTheBoard) {
    TestHttpClient client = Client();
    TestPlayer a = RegisterTestPlayer(client);
    EXPECT_EQ(client.Put("/v1/me/name", {{"name", "Trotter Ärger"}}, a.token).status, 200);
    EXPECT_EQ(client.Put("/v1/me/name", {{"name", ""}}, a.token).status, 400);
    EXPECT_EQ(client.Put("/v1/me/name", {{"name", "tab\there"}}, a.token).status, 400);
    EXPECT_EQ(client.Put("/v1/me/name", {{"name", std::string(21, 'x')}}, a.token).status, 400);
    // A player is on the board only after a score. 19 points in 5 s is well within what the score
    // rules allow.
    ASSERT_EQ(client.Post("/v1/scores", {{"score", 19}, {"runMs", 5000}}, a.token).status, 200);
    TestAnswer board = client.Get("/v1/leaderboard?scope=alltime", a.token);
    EXPECT_EQ(board.body["top"][0]["name"], "Trotter Ärger");
}

}  // namespace
}  // namespace rts::test
