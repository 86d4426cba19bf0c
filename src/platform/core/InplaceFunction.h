#pragma once
// A callable kept inside the object itself, never on the heap: tween callbacks and delayed calls
// are stored this way so that starting one during play allocates nothing. A callable whose
// captures do not fit in Bytes is refused at compile time; capture a pointer to the state instead.
// Move-only, so a capture may hold move-only things. Calling an empty one does nothing.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace rt {

template <class Signature, std::size_t Bytes = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Bytes>
class InplaceFunction<R(Args...), Bytes> {
public:
    static constexpr std::size_t kCapacity = Bytes;

    // Whether a callable of type F can be stored (the compile-time test behind the static_asserts).
    template <class F>
    static constexpr bool Fits() {
        using D = std::decay_t<F>;
        return sizeof(D) <= Bytes && alignof(D) <= alignof(std::max_align_t);
    }

    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& callable) {
        static_assert(
            sizeof(D) <= Bytes,
            "InplaceFunction: the callable's captures are too big for its buffer; capture a pointer to "
            "the state instead, or use a larger Bytes");
        static_assert(alignof(D) <= alignof(std::max_align_t),
                      "InplaceFunction: the callable is over-aligned");
        static_assert(std::is_move_constructible_v<D>, "InplaceFunction: the callable must be movable");
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (callable == nullptr) return;
        }
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(callable));
        ops_ = &kOps<D>;
    }

    InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction& operator=(F&& callable) {
        return *this = InplaceFunction(std::forward<F>(callable));
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (ops_ == nullptr) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R();
            }
        }
        return ops_->invoke(storage_, std::forward<Args>(args)...);
    }

    // Destroys the stored callable (and its captures) now.
    void Reset() noexcept {
        if (ops_ == nullptr) return;
        const Ops* ops = ops_;
        ops_ = nullptr;
        ops->destroy(storage_);
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*relocate)(void* from, void* to) noexcept;  // move-constructs at `to`, destroys `from`
        void (*destroy)(void* storage) noexcept;
    };

    template <class D>
    static R Invoke(void* storage, Args&&... args) {
        return std::invoke(*static_cast<D*>(storage), std::forward<Args>(args)...);
    }
    template <class D>
    static void Relocate(void* from, void* to) noexcept {
        D* source = static_cast<D*>(from);
        ::new (to) D(std::move(*source));
        source->~D();
    }
    template <class D>
    static void Destroy(void* storage) noexcept {
        static_cast<D*>(storage)->~D();
    }
    template <class D>
    static constexpr Ops kOps{&Invoke<D>, &Relocate<D>, &Destroy<D>};

    void TakeFrom(InplaceFunction& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->relocate(other.storage_, storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) mutable unsigned char storage_[Bytes];
    const Ops* ops_ = nullptr;
};

}  // namespace rt
