/*
 * Sends commands to one node and turns hiredis replies into owned RedisReply values. Command and
 * Pipeline connect if needed, queue their commands with Append and then call Read once for each,
 * because answers are matched to commands by order alone. A null context_ means not connected: a
 * failed Append or Read frees the context and throws, and the next command connects anew. An error
 * answered by Redis itself is returned as a reply, not thrown.
 */
#include "RedisConnection.h"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <cstring>

namespace rts {

namespace {

constexpr int RedisConnectionConnectTimeoutMs = 1000;
// Every command of the server is small; a node that says nothing for this long is taken as down.
constexpr int RedisConnectionCommandTimeoutMs = 3000;

// Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500000.
timeval RedisConnectionTimeval(int ms) {
    return timeval{ms / 1000, (ms % 1000) * 1000};
}

// Copies nested arrays by recursion and leaves the source for the caller to free. Texts are copied
// by length, so zero bytes inside a value survive.
RedisReply RedisConnectionCopy(const redisReply* r) {
    RedisReply out;
    switch (r->type) {
        case REDIS_REPLY_INTEGER:
            out.type = RedisReply::Type::Integer;
            out.integer = r->integer;
            break;
        case REDIS_REPLY_STRING:
            out.type = RedisReply::Type::String;
            out.str.assign(r->str, r->len);
            break;
        case REDIS_REPLY_STATUS:
            out.type = RedisReply::Type::Status;
            out.str.assign(r->str, r->len);
            break;
        case REDIS_REPLY_ERROR:
            out.type = RedisReply::Type::Error;
            out.str.assign(r->str, r->len);
            break;
        case REDIS_REPLY_ARRAY:
            out.type = RedisReply::Type::Array;
            out.elements.reserve(r->elements);
            for (size_t i = 0; i < r->elements; ++i)
                out.elements.push_back(RedisConnectionCopy(r->element[i]));
            break;
        // Nil and any reply type not listed above end up as Nil.
        default:
            out.type = RedisReply::Type::Nil;
    }
    return out;
}

}  // namespace

bool RedisReply::IsErrorOf(const char* prefix) const {
    // A text shorter than the prefix does not match, since compare stops at the end of the text
    // and finds the lengths unequal.
    return type == Type::Error && str.compare(0, std::strlen(prefix), prefix) == 0;
}

RedisConnection::RedisConnection(std::string host, int port) : host_(std::move(host)), port_(port) {}

RedisConnection::~RedisConnection() {
    Disconnect();
}

void RedisConnection::Disconnect() {
    if (context_) redisFree(context_);
    // Null marks the connection as closed, so a second call, such as the destructor's after a
    // failure, frees nothing twice.
    context_ = nullptr;
}

void RedisConnection::EnsureConnected() {
    if (context_) return;
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_,
                                              RedisConnectionTimeval(RedisConnectionConnectTimeoutMs));
    // hiredis reports most failures in a context that must still be freed, and its message is
    // copied out before that. Null means it could not allocate one.
    if (!c || c->err) {
        std::string why = c ? c->errstr : "out of memory";
        if (c) redisFree(c);
        throw RedisUnavailable("redis " + host_ + ":" + std::to_string(port_) + ": " + why);
    }
    redisSetTimeout(c, RedisConnectionTimeval(RedisConnectionCommandTimeoutMs));
    // Stored last, so context_ never holds a connection that failed to open.
    context_ = c;
}

void RedisConnection::Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    argv.reserve(args.size());
    lens.reserve(args.size());
    for (const std::string& a : args) {
        // The pointers lead into args, without a copy, and the lengths let arguments hold spaces
        // or zero bytes.
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    // This fills hiredis' output buffer; the bytes go out when Read asks for the first reply.
    if (redisAppendCommandArgv(context_, static_cast<int>(args.size()), argv.data(), lens.data()) !=
        REDIS_OK) {
        std::string why = context_->errstr;
        Disconnect();
        throw RedisUnavailable("redis " + host_ + ":" + std::to_string(port_) + ": " + why);
    }
}

RedisReply RedisConnection::Read() {
    void* raw = nullptr;
    // Sends what is queued, then blocks for one reply. After a timeout the connection has to go,
    // or the late answer would be taken for that of the next command.
    if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
        std::string why = context_->errstr[0] ? context_->errstr : "connection lost";
        Disconnect();
        throw RedisUnavailable("redis " + host_ + ":" + std::to_string(port_) + ": " + why);
    }
    RedisReply out = RedisConnectionCopy(static_cast<redisReply*>(raw));
    freeReplyObject(raw);
    return out;
}

RedisReply RedisConnection::Command(const std::vector<std::string>& args) {
    EnsureConnected();
    Append(args);
    return Read();
}

// The commands share one connection with nothing in between, which the router's ASKING relies on,
// as it applies to the next command alone. If the connection fails midway, the replies already
// read are lost with the throw, though Redis may have run their commands.
std::vector<RedisReply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    EnsureConnected();
    for (const auto& c : commands)
        Append(c);
    std::vector<RedisReply> out;
    out.reserve(commands.size());
    for (size_t i = 0; i < commands.size(); ++i)
        out.push_back(Read());
    return out;
}

}  // namespace rts
