#pragma once
// A button handler found by name: a `void()` method of a component, ready to call.
// Scene files bind buttons to handlers by name ("OnClickPlay"); the registry keeps one
// HandlerInfo per registered method, so binding and calling allocate nothing. A BoundHandler
// points at its component like any other scene reference: it must not outlive it.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class Component;

struct HandlerInfo {
    std::string name;
    std::function<void(Component&)> call;
};

class BoundHandler {
public:
    BoundHandler() = default;
    BoundHandler(Component* target, const HandlerInfo* handler) : target_(target), handler_(handler) {}

    explicit operator bool() const { return target_ != nullptr && handler_ != nullptr; }
    // Calls the method; an empty handler does nothing.
    void operator()() const {
        if (*this) handler_->call(*target_);
    }
    Component* Target() const { return target_; }
    std::string_view Name() const { return handler_ ? std::string_view(handler_->name) : std::string_view(); }

private:
    Component* target_ = nullptr;
    const HandlerInfo* handler_ = nullptr;
};

}  // namespace rt
