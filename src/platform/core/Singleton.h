#pragma once
// One live object per class: the first one made registers itself, a second one is refused
// (it stays unregistered and says so), and the registration goes when the object goes.
#include <string>

#include "platform/core/Log.h"

namespace rt {

template <class T>
class Singleton {
public:
    static T* Instance() { return instance_; }
    bool IsRegisteredInstance() const { return instance_ == static_cast<const T*>(this); }

protected:
    Singleton() {
        if (instance_ == nullptr) {
            instance_ = static_cast<T*>(this);
        } else {
            Log::Warning("a second instance was made while one is live; it is not registered");
        }
    }
    ~Singleton() {
        if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline T* instance_ = nullptr;
};

}  // namespace rt
