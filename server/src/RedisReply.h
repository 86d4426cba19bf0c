#pragma once
// One answer of Redis, owned (copied out of hiredis' reply tree so it outlives the connection).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rts {

struct RedisReply {
    enum class Type { Nil, Integer, String, Status, Error, Array };
    Type type = Type::Nil;
    int64_t integer = 0;
    std::string str;  // String, Status and Error
    std::vector<RedisReply> elements;

    bool IsNil() const { return type == Type::Nil; }
    bool IsError() const { return type == Type::Error; }
    bool IsArray() const { return type == Type::Array; }
    // An error whose text starts with `prefix` ("MOVED", "NOSCRIPT").
    bool IsErrorOf(const char* prefix) const;
};

// Redis could not be reached (or answered nothing in time): the request is answered 503.
class RedisUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Redis answered an error the server did not expect: a bug or a misconfigured Redis (500).
class RedisCommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rts
