#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ui {

// Callbacks that hold their owner weakly. Gateway answers, alert buttons, timers and animation
// ends reach a screen through them, so an answer for a screen that has been closed is dropped.
// While the owner lives the call keeps it alive to its end; once it is gone the call does
// nothing, and a callable that answers a value answers a default-made one.
//
// The usual form names a member function of the owner, which gets the locked owner as `this`:
//
//     weakCallback(this, &QNLoginViewController::didEndSignIn)
//     weakCallback(this, &VerifyCodeViewController::didAnswer, name)  // `name` goes first
//
// The member function takes the call's own arguments after any bound ones, or none of them
// (a timer's tick, an animation's "finished", the recogniser of a tap). Nobody locks a captured
// pointer by hand. The lambda form is for callables that need no owner of their own.

namespace detail {

[[noreturn]] inline void weakCallbackWithoutOwner() {
    // Made in a constructor, or for an object not held by a shared_ptr: it would never run.
    std::fprintf(stderr, "ui::weakCallback: the owner is not held by a std::shared_ptr yet\n");
    std::abort();
}

template <class Result>
Result ownerGone() {
    if constexpr (std::is_void_v<Result>) {
        return;
    } else {
        return Result{};
    }
}

}  // namespace detail

template <class Owner, class Fn>
class WeakCallback {
public:
    WeakCallback(std::weak_ptr<Owner> owner, Fn fn)
        : owner_(std::move(owner)), fn_(std::move(fn)) {}

    template <class... Args>
    auto operator()(Args&&... args) const -> std::invoke_result_t<Fn&, Args...> {
        auto owner = owner_.lock();
        if (!owner) return detail::ownerGone<std::invoke_result_t<Fn&, Args...>>();
        return std::invoke(fn_, std::forward<Args>(args)...);
    }

    bool ownerAlive() const { return !owner_.expired(); }

private:
    std::weak_ptr<Owner> owner_;
    mutable Fn fn_;  // a mutable lambda keeps its state between calls
};

// `Held` is what the weak handle points to (the class that derives from
// enable_shared_from_this); `Owner` is the class whose member function is called.
template <class Held, class Owner, class Member, class... Bound>
class WeakMemberCallback {
    // Calls the member function on `owner` with the bound values, then the call's arguments
    // when it takes them. Declared first: the call operator's type is read from it.
    template <class... Args>
    decltype(auto) callOn(Owner* owner, Args&&... args) const {
        return std::apply(
            [&](const Bound&... bound) -> decltype(auto) {
                if constexpr (std::is_invocable_v<Member, Owner*, const Bound&..., Args...>) {
                    return std::invoke(member_, owner, bound..., std::forward<Args>(args)...);
                } else {
                    static_assert(std::is_invocable_v<Member, Owner*, const Bound&...>,
                                  "the member function must take the call's arguments "
                                  "(after the bound ones) or none of them");
                    return std::invoke(member_, owner, bound...);
                }
            },
            bound_);
    }

public:
    WeakMemberCallback(std::weak_ptr<Held> owner, Owner* raw, Member member, Bound... bound)
        : owner_(std::move(owner)), raw_(raw), member_(member), bound_(std::move(bound)...) {}

    template <class... Args>
    auto operator()(Args&&... args) const
        -> decltype(std::declval<const WeakMemberCallback&>().callOn(std::declval<Owner*>(),
                                                                     std::declval<Args>()...)) {
        using Result = decltype(callOn(raw_, std::forward<Args>(args)...));
        auto locked = owner_.lock();
        if (!locked) return detail::ownerGone<Result>();
        if constexpr (std::is_same_v<Held, Owner>) {
            return callOn(locked.get(), std::forward<Args>(args)...);
        } else {
            return callOn(raw_, std::forward<Args>(args)...);
        }
    }

    bool ownerAlive() const { return !owner_.expired(); }

private:
    std::weak_ptr<Held> owner_;
    Owner* raw_;  // the same object as owner_ (null when made from a weak handle alone)
    Member member_;
    std::tuple<Bound...> bound_;
};

// `owner` is any object deriving from std::enable_shared_from_this (a controller, a view, a
// model) and must already be held by a shared_ptr. `fn` is a member function of the owner
// (with values to bind before the call's arguments) or a callable.
template <class Owner, class Fn, class... Bound>
auto weakCallback(Owner* owner, Fn fn, Bound... bound) {
    auto weak = owner ? owner->weak_from_this() : decltype(owner->weak_from_this()){};
    if (weak.expired()) detail::weakCallbackWithoutOwner();
    using Held = typename decltype(weak)::element_type;
    if constexpr (std::is_member_function_pointer_v<Fn>) {
        return WeakMemberCallback<Held, Owner, Fn, Bound...>(std::move(weak), owner, fn,
                                                             std::move(bound)...);
    } else {
        static_assert(sizeof...(Bound) == 0, "values are bound to member functions only");
        return WeakCallback<Held, Fn>(std::move(weak), std::move(fn));
    }
}

// From a weak handle alone, for callbacks made away from the main thread (the owner must not
// be locked there: its last hold could go on the wrong thread).
template <class Owner, class Fn, class... Bound>
auto weakCallback(const std::weak_ptr<Owner>& owner, Fn fn, Bound... bound) {
    if constexpr (std::is_member_function_pointer_v<Fn>) {
        return WeakMemberCallback<Owner, Owner, Fn, Bound...>(owner, nullptr, fn,
                                                              std::move(bound)...);
    } else {
        static_assert(sizeof...(Bound) == 0, "values are bound to member functions only");
        return WeakCallback<Owner, Fn>(owner, std::move(fn));
    }
}

template <class Owner, class Fn, class... Bound>
auto weakCallback(const std::shared_ptr<Owner>& owner, Fn fn, Bound... bound) {
    if (!owner) detail::weakCallbackWithoutOwner();
    return weakCallback(std::weak_ptr<Owner>(owner), std::move(fn), std::move(bound)...);
}

}  // namespace ui
