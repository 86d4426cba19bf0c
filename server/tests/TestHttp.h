/*
 * Gives tests blocking calls that return the status and the parsed body together. Get, Post and
 * Put go through Send, which hands the text to SendRaw; tests call SendRaw directly to send
 * malformed bodies or another content type. The connection is opened by the first request, not by
 * the constructor.
 */
#pragma once
// A small blocking HTTP/1.1 client for the tests: one keep-alive connection to the server.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace rts::test {

struct TestAnswer {
    int status = 0;
    nlohmann::json body;
};

class TestHttpClient {
public:
    explicit TestHttpClient(int port, std::string host = "127.0.0.1");
    int Port() const { return port_; }
    const std::string& Host() const { return host_; }
    // `token` empty: no Authorization header. `body` null: no body.
    TestAnswer Send(boost::beast::http::verb method, const std::string& target,
                    const nlohmann::json& body = nullptr, const std::string& token = {});
    TestAnswer SendRaw(boost::beast::http::verb method, const std::string& target, const std::string& body,
                       const std::string& token, const std::string& contentType = "application/json");
    TestAnswer Get(const std::string& target, const std::string& token) {
        return Send(boost::beast::http::verb::get, target, nullptr, token);
    }
    TestAnswer Post(const std::string& target, const nlohmann::json& body, const std::string& token = {}) {
        return Send(boost::beast::http::verb::post, target, body, token);
    }
    TestAnswer Put(const std::string& target, const nlohmann::json& body, const std::string& token) {
        return Send(boost::beast::http::verb::put, target, body, token);
    }

private:
    void Connect();

    int port_;
    std::string host_;
    // Has to stay declared above the stream, which is built from it and must be destroyed before
    // it.
    boost::asio::io_context io_;
    boost::beast::tcp_stream stream_;
    // Kept between requests, because a read may take in more bytes than one response needs.
    boost::beast::flat_buffer buffer_;
    bool connected_ = false;
};

}  // namespace rts::test
