/*
 * Runs a connection as a loop of asynchronous steps: read the header, read the body, hand the
 * request to the Api, write its answer, then read again. One step starts the next, so the parser,
 * request and response members belong to the request in progress. Callbacks hold a shared pointer
 * to the session, which keeps it alive while a step is pending and lets it go once none is. Header
 * errors are passed on to OnRead, so the choice between answering and closing is made in one
 * place.
 */
#include "HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <memory>
#include <optional>

namespace rts {

namespace {

namespace beast = boost::beast;
namespace asio = boost::asio;

// A client that sends nothing for this long, between or inside requests, is dropped.
constexpr auto HttpSessionIdleTimeout = std::chrono::seconds(60);
// Replaces the read deadline once an answer is ready, so a client that stops reading cannot hold
// the session for ever.
constexpr auto HttpSessionWriteTimeout = std::chrono::seconds(30);
constexpr unsigned HttpSessionHeaderLimit = 8 * 1024;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(asio::ip::tcp::socket socket, Api& api, const ServerOptions& options)
        : stream_(std::move(socket)), api_(api), options_(options) {
        // The client may already be gone, and the overload with an error code then gives "unknown"
        // instead of throwing out of the constructor.
        boost::system::error_code ec;
        auto endpoint = stream_.socket().remote_endpoint(ec);
        address_ = ec ? "unknown" : endpoint.address().to_string();
    }

    void Start() {
        // Kept out of the constructor because shared_from_this needs an object that a shared
        // pointer already owns.
        asio::dispatch(stream_.get_executor(),
                       beast::bind_front_handler(&HttpSession::Read, shared_from_this()));
    }

private:
    void Read() {
        // A Beast parser reads one message, so each request gets a new one and its limits are set
        // again. buffer_ is kept, since it may already hold the start of the next request.
        parser_.emplace();
        parser_->body_limit(options_.maxBodyBytes);
        parser_->header_limit(HttpSessionHeaderLimit);
        // Later read steps do not renew this deadline: the wait for a request, its header, a 100
        // Continue and its body share the 60 seconds.
        stream_.expires_after(HttpSessionIdleTimeout);
        http::async_read_header(stream_, buffer_, *parser_,
                                beast::bind_front_handler(&HttpSession::OnHeader, shared_from_this()));
    }

    // A client that asks before sending its body (libcurl does for bodies over 1 KiB) is told to
    // go on at once instead of waiting out its own timeout; a body announced too large has
    // already been refused by the parser.
    void OnHeader(beast::error_code ec, size_t) {
        if (ec) {
            OnRead(ec, 0);
            return;
        }
        auto expect = parser_->get()[http::field::expect];
        if (beast::iequals(expect, "100-continue")) {
            // async_write does not copy the message, so the handler holds goOn until the write is
            // done. The body is read after that, which keeps two writes from overlapping.
            auto goOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            http::async_write(stream_, *goOn,
                              [self = shared_from_this(), goOn](beast::error_code writeEc, size_t) {
                                  if (writeEc) {
                                      self->Close();
                                      return;
                                  }
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(stream_, buffer_, *parser_,
                         beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
    }

    void OnRead(beast::error_code ec, size_t) {
        // The client has left or gone silent, so there is nobody to answer.
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == asio::error::connection_reset || ec == asio::error::eof) {
            Close();
            return;
        }
        if (ec == http::error::body_limit) {
            Refuse(http::status::payload_too_large, "too_large",
                   "The body is larger than " + std::to_string(options_.maxBodyBytes) + " bytes.");
            return;
        }
        if (ec == http::error::header_limit) {
            Refuse(http::status::request_header_fields_too_large, "headers_too_large",
                   "The headers are too large.");
            return;
        }
        // Compares the category, not the single error, so any other Beast HTTP error is answered
        // 400 here. The two limits belong to the same category and must be tested first.
        if (ec && ec.category() == http::make_error_code(http::error::bad_target).category()) {
            Refuse(http::status::bad_request, "bad_request", "The request is not well-formed HTTP/1.1.");
            return;
        }
        if (ec) {
            Close();
            return;
        }
        request_ = parser_->release();
        // The answer may take a while (the change feed): no read timeout while it is made.
        stream_.expires_never();
        api_.Handle(request_, address_, stream_.get_executor(),
                    [self = shared_from_this()](HttpResponse response) { self->Write(std::move(response)); });
    }

    void Refuse(http::status status, const std::string& code, const std::string& message) {
        HttpResponse response = Api::ErrorResponse(status, 11, code, message);
        // The rest of a refused request may still be unread, so the start of a next one could not
        // be found; OnWrite sees this flag and closes.
        response.keep_alive(false);
        Write(std::move(response));
    }

    void Write(HttpResponse response) {
        // The write refers to the message until it completes, so a member owns it; OnWrite also
        // needs it to read keep_alive before the reset.
        response_ = std::make_shared<HttpResponse>(std::move(response));
        stream_.expires_after(HttpSessionWriteTimeout);
        http::async_write(stream_, *response_,
                          [self = shared_from_this()](beast::error_code ec, size_t) { self->OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        if (ec || !response_->keep_alive()) {
            Close();
            return;
        }
        response_.reset();
        Read();
    }

    void Close() {
        beast::error_code ignored;
        // Tells the client that no more will come. The socket itself closes when the last callback
        // releases the session.
        stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream stream_;
    // The Api and the options are held by reference and must outlive the sessions.
    Api& api_;
    const ServerOptions& options_;
    std::string address_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpRequest request_;
    std::shared_ptr<HttpResponse> response_;
};

}  // namespace

void StartHttpSession(asio::ip::tcp::socket socket, Api& api, const ServerOptions& options) {
    // The local pointer ends with this statement; the handler queued by Start carries the
    // ownership on.
    std::make_shared<HttpSession>(std::move(socket), api, options)->Start();
}

}  // namespace rts
