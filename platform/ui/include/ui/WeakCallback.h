#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

// A callable that holds its owner weakly: it calls `fn` only while the owner lives (keeping it
// alive for the length of the call) and does nothing once the owner is gone. A callable that
// answers a value answers a default-made one then. Gateway answers, alert buttons and timers go
// through it, so an answer for a screen that has been closed is dropped.
template <class Owner, class Fn>
class WeakCallback {
public:
    WeakCallback(std::weak_ptr<Owner> owner, Fn fn)
        : owner_(std::move(owner)), fn_(std::move(fn)) {}

    template <class... Args>
    auto operator()(Args&&... args) const -> std::invoke_result_t<Fn&, Args...> {
        using Result = std::invoke_result_t<Fn&, Args...>;
        auto owner = owner_.lock();
        if (!owner) {
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                return Result{};
            }
        }
        return std::invoke(fn_, std::forward<Args>(args)...);
    }

    bool ownerAlive() const { return !owner_.expired(); }

private:
    std::weak_ptr<Owner> owner_;
    mutable Fn fn_;  // a mutable lambda keeps its state between calls
};

namespace detail {
[[noreturn]] inline void weakCallbackWithoutOwner() {
    // Made in a constructor, or for an object not held by a shared_ptr: it would never run.
    std::fprintf(stderr, "ui::weakCallback: the owner is not held by a std::shared_ptr yet\n");
    std::abort();
}
}  // namespace detail

// `owner` is any object deriving from std::enable_shared_from_this (a controller, a view, a
// model) and must already be held by a shared_ptr.
template <class Owner, class Fn>
auto weakCallback(Owner* owner, Fn fn) {
    auto weak = owner ? owner->weak_from_this() : decltype(owner->weak_from_this()){};
    if (weak.expired()) detail::weakCallbackWithoutOwner();
    using Held = typename decltype(weak)::element_type;
    return WeakCallback<Held, Fn>(std::move(weak), std::move(fn));
}

template <class Owner, class Fn>
auto weakCallback(const std::shared_ptr<Owner>& owner, Fn fn) {
    if (!owner) detail::weakCallbackWithoutOwner();
    return WeakCallback<Owner, Fn>(owner, std::move(fn));
}

template <class Owner, class Fn>
auto weakCallback(const std::weak_ptr<Owner>& owner, Fn fn) {
    return WeakCallback<Owner, Fn>(owner, std::move(fn));
}

}  // namespace ui
