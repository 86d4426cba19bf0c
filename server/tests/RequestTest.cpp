// Requests the server refuses, and that refusing one leaves the others served.
#include <boost/asio/write.hpp>

#include "TestServer.h"

namespace rts::test {
namespace {

using boost::beast::http::verb;

// Adds a raw socket beside the HTTP client, for input that a well-formed HTTP request cannot
// express.
class RequestTest : public SingleNodeTest {
protected:
    // Sends raw bytes on a connection of their own; returns what came back until the server
    // closed it.
    std::string SendBytes(const std::string& bytes) {
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket socket(io);
        socket.connect(
            {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server_->Port())});
        boost::asio::write(socket, boost::asio::buffer(bytes));
        std::string answer;
        char chunk[4096];
        boost::system::error_code ec;
        // The end of the stream arrives as an error code, so this loop ends when the server closes
        // the connection, and it blocks for as long as the server keeps it open. Bytes read before
        // the error are kept.
        for (;;) {
            size_t n = socket.read_some(boost::asio::buffer(chunk), ec);
            if (ec) break;
            answer.append(chunk, n);
        }
        return answer;
    }
};

TEST_F(RequestTest, BadRequestsAreRefusedWhileAnotherClientIsServed) {
    TestHttpClient other = Client();
    TestPlayer p = RegisterTestPlayer(other);
    // Uses the same client each time, so it checks that a connection opened before the bad
    // requests is still answered after them.
    auto served = [&] { return other.Get("/v1/me", p.token).status; };
    ASSERT_EQ(served(), 200);

    TestHttpClient client = Client();
    // Each body goes out with a valid token, so the status expected here is about the body or its
    // declared type and not about who sends it. The oversized one is 70 * 1024 = 71680 bytes.
    struct Case {
        const char* what;
        std::string body;
        std::string contentType;
        int status;
    } cases[] = {
        {"oversized", std::string(70 * 1024, 'x'), "application/json", 413},
        {"not JSON", "{\"score\": 1", "application/json", 400},
        {"JSON but not an object", "[1, 2]", "application/json", 400},
        {"not declared as JSON", "{}", "text/plain", 415},
    };
    for (const Case& c : cases) {
        // A connection for each case keeps one refusal, after which the server may close, from
        // affecting the next case.
        TestHttpClient fresh = Client();
        TestAnswer answer = fresh.SendRaw(verb::post, "/v1/scores", c.body, p.token, c.contentType);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_TRUE(answer.body.contains("error")) << c.what;
        EXPECT_EQ(served(), 200) << "after " << c.what;
    }
    // An unknown path gives 404, while a known path with a method it does not take gives 405.
    EXPECT_EQ(client.Get("/v1/nothing-here", p.token).status, 404);
    EXPECT_EQ(client.Send(verb::delete_, "/v1/cloud", nullptr, p.token).status, 405);

    // Not HTTP at all, and a header block past its limit.
    EXPECT_NE(SendBytes("HELLO THERE\r\n\r\n").find(" 400 "), std::string::npos);
    EXPECT_NE(
        SendBytes("GET /v1/me HTTP/1.1\r\nX-Big: " + std::string(16 * 1024, 'a') + "\r\n\r\n").find(" 431 "),
        std::string::npos);
    // A body announced larger than the limit is refused before it is sent.
    EXPECT_NE(SendBytes("POST /v1/scores HTTP/1.1\r\nContent-Length: 10000000\r\n\r\n").find(" 413 "),
              std::string::npos);
    EXPECT_EQ(served(), 200);
}

TEST_F(RequestTest, AClientAskingBeforeItSendsTheBodyIsToldToGoOnAtOnce) {
    TestHttpClient client = Client();
    TestPlayer p = RegisterTestPlayer(client);
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect(
        {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server_->Port())});
    // The body is held back until the server has answered the headers alone. If the server waited
    // for the body first, both sides would wait and the first read below would not return.
    std::string body = R"({"score": 19, "runMs": 5000})";
    boost::asio::write(
        socket, boost::asio::buffer("POST /v1/scores HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                    p.token + "\r\nContent-Type: application/json\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n\r\n"));
    char chunk[4096];
    size_t n = socket.read_some(boost::asio::buffer(chunk));
    EXPECT_EQ(std::string(chunk, n), "HTTP/1.1 100 Continue\r\n\r\n");
    boost::asio::write(socket, boost::asio::buffer(body));
    n = socket.read_some(boost::asio::buffer(chunk));
    // The status line up to "OK" is 15 characters long; the headers after it are not compared.
    EXPECT_EQ(std::string(chunk, n).substr(0, 15), "HTTP/1.1 200 OK");
}

TEST_F(RequestTest, TheLogNamesEachRequestWithoutItsTokenQueryOrBody) {
    ServerOptions options = TestServerOptions({redis_->Endpoint()}, false);
    options.logRequests = true;
    StartServer(options);
    TestHttpClient client = Client();
    TestPlayer p = RegisterTestPlayer(client);
    // Only the token's tail is searched for, so a log line that held a shortened token without its
    // beginning would be caught too. The wrong token sent below contains the same tail.
    std::string secret = p.token.substr(50);
    ::testing::internal::CaptureStderr();
    client.Put("/v1/cloud", {{"keys", {{"coin", {{"value", 424242}, {"version", 1}}}}}}, p.token);
    client.Get("/v1/leaderboard?scope=sneaky-query", p.token);
    client.Get("/v1/me", p.token + "0");  // a wrong token is not logged either
    // The server is stopped before the captured text is taken, so the search runs over the log of
    // all three requests.
    server_->Stop();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("PUT /v1/cloud 200"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /v1/leaderboard 400"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /v1/me 401"), std::string::npos) << log;
    // The player id, the stored value and the query text each appear in just one place a log could
    // copy them from, so a match tells which part leaked.
    for (const std::string& hidden : {secret, p.playerId, std::string("424242"), std::string("sneaky")})
        EXPECT_EQ(log.find(hidden), std::string::npos) << hidden << " in " << log;
}

TEST_F(RequestTest, OnePlayerPastTheRequestLimitIsSlowedAndOthersAreNot) {
    ServerOptions options = TestServerOptions({redis_->Endpoint()}, false);
    options.playerRequestsPerMinute = 5;
    StartServer(options);
    TestHttpClient client = Client();
    TestPlayer busy = RegisterTestPlayer(client), calm = RegisterTestPlayer(client);
    std::vector<int> statuses;
    // With a limit of 5, requests one to five pass and six and seven get 429. The registration
    // made before them does not use up any of the five.
    for (int i = 0; i < 7; ++i)
        statuses.push_back(client.Get("/v1/me", busy.token).status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 200, 200, 429, 429}));
    EXPECT_EQ(client.Get("/v1/me", calm.token).status, 200);
}

TEST_F(RequestTest, AnalyticsBatchesGoIntoTheStream) {
    TestHttpClient client = Client();
    TestPlayer p = RegisterTestPlayer(client);
    nlohmann::json batch{
        {"events",
         {{{"name", "Continue"}, {"params", {{"price", 0}}}},
          {{"name", "StageClear"}, {"params", {{"Stage", "Lv 3-012"}}}},
          {{"name", "LaunchWith"}, {"params", {{"NotiType", "Local"}}}, {"at", 1798934340000}}}}};
    TestAnswer stored = client.Post("/v1/analytics", batch, p.token);
    ASSERT_EQ(stored.status, 200) << stored.body.dump();
    EXPECT_EQ(stored.body["stored"], 3);
    EXPECT_EQ(redis_->Command({"XLEN", "analytics"}).integer, 3);
    // XREVRANGE lists the newest entry first, so a count of 1 gives the batch's last event. An
    // entry is its id followed by a flat list of field names and values, which the loop joins with
    // a space after each.
    RedisReply last = redis_->Command({"XREVRANGE", "analytics", "+", "-", "COUNT", "1"});
    std::string fields;
    for (const RedisReply& f : last.elements[0].elements[1].elements)
        fields += f.str + " ";
    EXPECT_EQ(fields,
              "player " + p.playerId + " name LaunchWith at 1798934340000 params {\"NotiType\":\"Local\"} ");

    // The first four are refused: no events, a space in the name, a parameter of 200 characters,
    // and a list as a parameter's value. The last one is valid and is posted apart from them, so
    // it has to stay last.
    const nlohmann::json bad[] = {
        {{"events", nlohmann::json::array()}},
        {{"events", {{{"name", "has space"}}}}},
        {{"events", {{{"name", "X"}, {"params", {{"p", std::string(200, 'a')}}}}}}},
        {{"events", {{{"name", "X"}, {"params", {{"p", {1, 2}}}}}}}},
        {{"events", nlohmann::json::array({nlohmann::json::object({{"name", "X"}})})}},
    };
    for (size_t i = 0; i + 1 < std::size(bad); ++i)
        EXPECT_EQ(client.Post("/v1/analytics", bad[i], p.token).status, 400) << bad[i].dump();
    EXPECT_EQ(client.Post("/v1/analytics", bad[std::size(bad) - 1], p.token).status,
              200);  // no params is fine
    nlohmann::json tooMany{{"events", nlohmann::json::array()}};
    for (int i = 0; i < 101; ++i)
        tooMany["events"].push_back({{"name", "Share"}});
    EXPECT_EQ(client.Post("/v1/analytics", tooMany, p.token).status, 400);
    // Three events from the first batch and one from the batch without params make 4, so the
    // refused batches left nothing in the stream.
    EXPECT_EQ(redis_->Command({"XLEN", "analytics"}).integer, 4);
}

}  // namespace
}  // namespace rts::test
