// Cloud keys with per-key versions, and the change feed one device long-polls while another
// writes.
#include <chrono>
#include <future>

#include "TestServer.h"

namespace rts::test {
namespace {

class CloudTest : public SingleNodeTest {
protected:
    // The player registered on one device and linked on a second.
    void SetUp() override {
        // The base fixture must be ready before a client can be made from it.
        SingleNodeTest::SetUp();
        TestHttpClient client = Client();
        first_ = RegisterTestPlayer(client);
        std::string code = client.Post("/v1/link/code", nullptr, first_.token).body["code"];
        TestAnswer linked = client.Post("/v1/link", {{"code", code}});
        second_ = {linked.body["playerId"], linked.body["token"]};
    }
    // Builds the body for one key: Put("coin", 50, 2) gives {"keys": {"coin": {"value": 50,
    // "version": 2}}}.
    static nlohmann::json Put(const std::string& key, nlohmann::json value, int64_t version) {
        return {{"keys", {{key, {{"value", value}, {"version", version}}}}}};
    }
    // Both hold the same player id but different tokens, so the server can tell which device is
    // writing.
    TestPlayer first_, second_;
};

// Writes coin at version 3 from one device, then tries versions 2, 3 and 4 from the other; only 4
// may replace it.
TEST_F(CloudTest, AnOlderOrEqualVersionIsRefusedAndAnsweredWithTheNewerValue) {
    TestHttpClient a = Client(), b = Client();
    TestAnswer put = a.Put(
        "/v1/cloud",
        {{"keys",
          {{"coin", {{"value", 120}, {"version", 3}}}, {"Pattern04", {{"value", true}, {"version", 1}}}}}},
        first_.token);
    ASSERT_EQ(put.status, 200) << put.body.dump();
    EXPECT_EQ(put.body["accepted"].size(), 2u);

    // 2 is older than the stored version and 3 is equal to it. A refusal is still a 200: the
    // stored value, version and writing device come back under "refused", so the caller can catch
    // up without another request.
    for (int64_t version : {2, 3}) {
        TestAnswer stale = b.Put("/v1/cloud", Put("coin", 50, version), second_.token);
        ASSERT_EQ(stale.status, 200);
        EXPECT_TRUE(stale.body["accepted"].empty());
        EXPECT_EQ(stale.body["refused"]["coin"]["value"], 120);
        EXPECT_EQ(stale.body["refused"]["coin"]["version"], 3);
        // Characters 33 to 48 of a token are its device id, here that of the first writer.
        EXPECT_EQ(stale.body["refused"]["coin"]["device"], first_.token.substr(33, 16));
    }
    // The braces make an array of one string, which is the form "accepted" has.
    ASSERT_EQ(b.Put("/v1/cloud", Put("coin", 70, 4), second_.token).body["accepted"], nlohmann::json{"coin"});

    nlohmann::json all = a.Get("/v1/cloud", first_.token).body["keys"];
    EXPECT_EQ(all["coin"]["value"], 70);
    EXPECT_EQ(all["coin"]["version"], 4);
    EXPECT_EQ(all["coin"]["device"], second_.token.substr(33, 16));
    // Versions are kept per key, so the writes to coin leave this one alone.
    EXPECT_EQ(all["Pattern04"]["value"], true);
}

TEST_F(CloudTest, MalformedPutsAreRefused) {
    TestHttpClient a = Client();
    // Values that are a string or a fraction, versions below 1, a key with a space, a key of 65
    // characters, an entry that is not an object, no keys at all, and a body without "keys".
    const nlohmann::json bad[] = {
        Put("coin", "many", 1),    Put("coin", 1.5, 1),
        Put("coin", 1, 0),         Put("coin", 1, -1),
        Put("bad key", 1, 1),      Put(std::string(65, 'k'), 1, 1),
        {{"keys", {{"coin", 5}}}}, {{"keys", nlohmann::json::object()}},
        {{"nokeys", 1}},
    };
    for (const nlohmann::json& body : bad)
        EXPECT_EQ(a.Put("/v1/cloud", body, first_.token).status, 400) << body.dump();
    EXPECT_EQ(a.Get("/v1/cloud", first_.token).body["keys"], nlohmann::json::object());
}

TEST_F(CloudTest, TheOtherDeviceLearnsOfAChangeWithinTwoSeconds) {
    TestHttpClient a = Client(), b = Client();
    // The cursor is taken before the write, so the change counts as new to the poll that starts
    // from it.
    std::string cursor = b.Get("/v1/cloud/changes", second_.token).body["cursor"];
    // The poll blocks until it is answered, so it runs on a thread of its own. That thread alone
    // uses b until poll.get() returns.
    auto poll = std::async(std::launch::async, [&] {
        auto started = std::chrono::steady_clock::now();
        TestAnswer answer = b.Get("/v1/cloud/changes?since=" + cursor, second_.token);
        return std::make_pair(answer, std::chrono::steady_clock::now() - started);
    });
    // Gives the poll time to reach the server and start waiting; without it, the write could come
    // first and the poll would be answered at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    auto written = std::chrono::steady_clock::now();
    ASSERT_EQ(a.Put("/v1/cloud", Put("bestScore", 76, 1), first_.token).status, 200);
    ASSERT_EQ(poll.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    auto [answer, waited] = poll.get();
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["keys"], nlohmann::json{"bestScore"});
    // Measured from just before the write, so the half second of sleep does not count against the
    // limit.
    EXPECT_LT(std::chrono::steady_clock::now() - written, std::chrono::seconds(2));
    EXPECT_GT(waited, std::chrono::milliseconds(400));  // it did wait for the change

    // The writer's own change is not reported back to it: its poll runs out empty.
    std::string own = a.Get("/v1/cloud/changes", first_.token).body["cursor"];
    ASSERT_EQ(a.Put("/v1/cloud", Put("coin", 5, 1), first_.token).status, 200);
    // wait=1 keeps the test short: with nothing to report, the answer comes after the wait runs
    // out.
    TestAnswer quiet = a.Get("/v1/cloud/changes?wait=1&since=" + own, first_.token);
    ASSERT_EQ(quiet.status, 200);
    EXPECT_TRUE(quiet.body["keys"].empty());
    EXPECT_NE(quiet.body["cursor"], own);  // moved past the own change
    // ... while the other device, polling from its old cursor, gets both.
    TestAnswer both = b.Get("/v1/cloud/changes?wait=0&since=" + cursor, second_.token);
    // Arrays compare in order, so bestScore must come before coin.
    EXPECT_EQ(both.body["keys"], (nlohmann::json{"bestScore", "coin"}));
    // A cursor that cannot be read is an error, not a fresh start.
    EXPECT_EQ(b.Get("/v1/cloud/changes?since=not-a-cursor", second_.token).status, 400);
}

}  // namespace
}  // namespace rts::test
