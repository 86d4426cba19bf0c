#pragma once
// One live object per class: the first one made registers itself, a second one is refused
// (it stays unregistered and says so), and the registration goes when the object goes.
#include <string>

#include "platform/core/Log.h"

namespace rt {

template <class T>
class Singleton {
public:
    static T* Instance() { return static_cast<T*>(instance_); }
    bool IsRegisteredInstance() const { return instance_ == this; }

protected:
    Singleton() {
        // Kept as the base: the derived object is not built yet while this runs.
        if (instance_ == nullptr) {
            instance_ = this;
        } else {
            Log::Warning("a second instance was made while one is live; it is not registered");
        }
    }
    ~Singleton() {
        if (instance_ == this) instance_ = nullptr;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline Singleton* instance_ = nullptr;
};

}  // namespace rt
