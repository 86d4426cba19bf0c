#pragma once
// Each of the server's threads has a Redis router of its own (blocking connections are not
// shared); routes that answer later, from a timer, find the router of the thread they run on.
#include "RedisRouter.h"

namespace rts {

RedisRouter& ThreadRouter();
// Makes `router` the calling thread's router while the scope lives.
class ThreadRouterScope {
public:
    explicit ThreadRouterScope(RedisRouter& router);
    ~ThreadRouterScope();
    ThreadRouterScope(const ThreadRouterScope&) = delete;
    ThreadRouterScope& operator=(const ThreadRouterScope&) = delete;

private:
    RedisRouter* previous_;
};

}  // namespace rts
