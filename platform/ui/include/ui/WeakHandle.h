#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ui/WeakCallback.h"

namespace ui {

// Work that must run whether or not its owner is still there, and reaches the owner only while
// it lives. A gateway answer brings news of what became of a request (an alert, a sign-out, a
// refreshed record) that stands without the screen that sent it; the screen's own views and
// navigation follow it only while the screen lives.
//
//     ui::alwaysCallback(this, &ChangePassWordViewController::didAnswerChange)
//
// calls the static member function `didAnswerChange(WeakHandle<ChangePassWordViewController>,
// call's arguments...)` on every call, screen or not. Through the handle it calls members of the
// screen while it lives (`screen.call(&Screen::hideProgress)`) and binds alert buttons to it
// weakly (`screen.callback(&Screen::popToRoot)`), the same as ui::weakCallback does.
template <class Owner>
class WeakHandle {
public:
    WeakHandle() = default;
    // `owner` must already be held by a std::shared_ptr (as for ui::weakCallback).
    explicit WeakHandle(Owner* owner) {
        auto held = owner ? owner->weak_from_this().lock() : nullptr;
        if (!held) detail::weakCallbackWithoutOwner();
        // Points at `owner` itself, whichever base holds the shared count.
        owner_ = std::shared_ptr<Owner>(held, owner);
    }

    bool alive() const { return !owner_.expired(); }

    // Calls the member function on the owner (with the values given) while it lives; answers
    // whether it did.
    template <class Member, class... Args>
    bool call(Member member, Args&&... args) const {
        auto owner = owner_.lock();
        if (!owner) return false;
        std::invoke(member, owner.get(), std::forward<Args>(args)...);
        return true;
    }

    // A callback bound to the owner weakly, for later: an alert's button, a further request.
    template <class Member, class... Bound>
    auto callback(Member member, Bound... bound) const {
        return weakCallback(owner_, member, std::move(bound)...);
    }

private:
    std::weak_ptr<Owner> owner_;
};

template <class Owner, class Fn, class... Bound>
class AlwaysCallback {
    template <class... Args>
    decltype(auto) callWith(Args&&... args) const {
        return std::apply(
            [&](const Bound&... bound) -> decltype(auto) {
                if constexpr (std::is_invocable_v<Fn&, const WeakHandle<Owner>&, const Bound&...,
                                                  Args...>) {
                    return std::invoke(fn_, handle_, bound..., std::forward<Args>(args)...);
                } else {
                    static_assert(
                        std::is_invocable_v<Fn&, const WeakHandle<Owner>&, const Bound&...>,
                        "the function must take the handle, the bound values, then the call's "
                        "arguments or none of them");
                    return std::invoke(fn_, handle_, bound...);
                }
            },
            bound_);
    }

public:
    AlwaysCallback(WeakHandle<Owner> handle, Fn fn, Bound... bound)
        : handle_(std::move(handle)), fn_(std::move(fn)), bound_(std::move(bound)...) {}

    template <class... Args>
    auto operator()(Args&&... args) const
        -> decltype(std::declval<const AlwaysCallback&>().callWith(std::declval<Args>()...)) {
        return callWith(std::forward<Args>(args)...);
    }

private:
    WeakHandle<Owner> handle_;
    mutable Fn fn_;
    std::tuple<Bound...> bound_;
};

// Runs `fn` on every call, handing it a WeakHandle of `owner` first, then the bound values,
// then the call's arguments (or none of them). Made on the main thread; `owner` must be held by
// a std::shared_ptr already.
template <class Owner, class Fn, class... Bound>
auto alwaysCallback(Owner* owner, Fn fn, Bound... bound) {
    return AlwaysCallback<Owner, Fn, Bound...>(WeakHandle<Owner>(owner), std::move(fn),
                                               std::move(bound)...);
}

// The same from a handle already had (a further step of the same answer).
template <class Owner, class Fn, class... Bound>
auto alwaysCallback(const WeakHandle<Owner>& handle, Fn fn, Bound... bound) {
    return AlwaysCallback<Owner, Fn, Bound...>(handle, std::move(fn), std::move(bound)...);
}

}  // namespace ui
