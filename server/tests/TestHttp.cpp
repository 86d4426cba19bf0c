/*
 * Sends one request at a time and waits for its answer. Send turns JSON into text and passes it to
 * SendRaw, which connects when needed, writes, reads and parses. Network errors are thrown to the
 * test.
 */
#include "TestHttp.h"

namespace rts::test {

namespace http = boost::beast::http;

TestHttpClient::TestHttpClient(int port, std::string host)
    : port_(port), host_(std::move(host)), stream_(io_) {}

void TestHttpClient::Connect() {
    boost::asio::ip::tcp::resolver resolver(io_);
    stream_.connect(resolver.resolve(host_, std::to_string(port_)));
    connected_ = true;
}

TestAnswer TestHttpClient::Send(http::verb method, const std::string& target, const nlohmann::json& body,
                                const std::string& token) {
    // A null body sends nothing, whereas an empty object is sent as "{}".
    return SendRaw(method, target, body.is_null() ? std::string() : body.dump(), token);
}

TestAnswer TestHttpClient::SendRaw(http::verb method, const std::string& target, const std::string& body,
                                   const std::string& token, const std::string& contentType) {
    if (!connected_) Connect();
    http::request<http::string_body> request{method, target, 11};
    request.set(http::field::host, host_);
    request.keep_alive(true);
    if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
    if (!body.empty()) {
        request.set(http::field::content_type, contentType);
        request.body() = body;
    }
    request.prepare_payload();
    http::write(stream_, request);
    http::response<http::string_body> response;
    http::read(stream_, buffer_, response);
    // When the server ends the connection, the flag is cleared so that the next request connects
    // again.
    if (!response.keep_alive()) {
        boost::beast::error_code ignored;
        stream_.socket().close(ignored);
        connected_ = false;
    }
    TestAnswer answer;
    answer.status = response.result_int();
    // Parsing does not throw: an answer that is not JSON gives a discarded value, and the status
    // can still be checked.
    answer.body = nlohmann::json::parse(response.body(), nullptr, false);
    return answer;
}

}  // namespace rts::test
