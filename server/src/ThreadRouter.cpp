/*
 * Keeps one router pointer per thread; a scope sets it and restores the previous one when it ends,
 * so scopes may nest, and asking without one throws.
 */
#include "ThreadRouter.h"

#include <stdexcept>

namespace rts {

namespace {

thread_local RedisRouter* threadRouterCurrent = nullptr;

}  // namespace

RedisRouter& ThreadRouter() {
    if (!threadRouterCurrent) throw std::logic_error("no Redis router on this thread");
    return *threadRouterCurrent;
}

ThreadRouterScope::ThreadRouterScope(RedisRouter& router) : previous_(threadRouterCurrent) {
    threadRouterCurrent = &router;
}

ThreadRouterScope::~ThreadRouterScope() {
    threadRouterCurrent = previous_;
}

}  // namespace rts
