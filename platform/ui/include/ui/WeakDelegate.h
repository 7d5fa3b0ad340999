#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace ui {

// The base of every delegate and data source protocol, and of views and view controllers (all
// virtually, so an object has one): an object held by a std::shared_ptr (a view, a view
// controller, any other SharedDelegate) answers its own lifetime, so a slot holding it through
// any of its protocols knows when it goes, whether the protocol is a public base or a private
// one.
class Delegate {
public:
    virtual ~Delegate() = default;
    // Empty for an object not held by a std::shared_ptr (or still in its constructor).
    virtual std::weak_ptr<const void> delegateLifetime() const { return {}; }
};

// What an object held by a std::shared_ptr derives from, in place of
// std::enable_shared_from_this<T>, to give its lifetime to every slot it is set into. Views and
// view controllers have it; a plain object set into slots (a bill being paid, an observer) takes
// it too, so whoever sets it passes `this` and never builds a pointer to it by hand.
template <class T>
class SharedDelegate : public std::enable_shared_from_this<T>, public virtual Delegate {
public:
    std::weak_ptr<const void> delegateLifetime() const override { return this->weak_from_this(); }
};

// What an object held by value derives from to be set into slots where nothing shares it: a
// stand-in on a test's stack, a part kept by value in its owner. Its slots empty once it has
// gone; nothing can keep it alive through a call, so a call must not drop it. A copy has a
// lifetime of its own.
class ScopedDelegate : public virtual Delegate {
public:
    ScopedDelegate() = default;
    ScopedDelegate(const ScopedDelegate&) {}
    ScopedDelegate& operator=(const ScopedDelegate&) { return *this; }
    std::weak_ptr<const void> delegateLifetime() const override { return alive_; }

private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

namespace detail {

[[noreturn]] inline void weakDelegateWithoutOwner() {
    // Set in a constructor, or an object neither shared nor scoped: the slot could not tell
    // when it goes.
    std::fprintf(stderr,
                 "ui::WeakDelegate: the delegate is not held by a std::shared_ptr (nor a "
                 "ScopedDelegate)\n");
    std::abort();
}

}  // namespace detail

// A delegate or data source slot that holds its object weakly: once its object (a view, a view
// controller, any SharedDelegate or ScopedDelegate) has begun to go, the slot answers null, so
// nothing calls into an object being gone and no owner clears the slot by hand before it dies.
// Setting an object that answers no lifetime (a SharedDelegate no std::shared_ptr holds yet, as
// in its constructor, or a plain object) aborts. It reads as the protocol pointer it holds.
template <class D>
class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(D* delegate) { set(delegate); }  // NOLINT: a slot is set from the pointer
    WeakDelegate& operator=(D* delegate) {
        set(delegate);
        return *this;
    }

    void set(D* delegate) {
        lifetime_ = delegate ? static_cast<const Delegate*>(delegate)->delegateLifetime()
                             : std::weak_ptr<const void>();
        if (delegate && lifetime_.expired()) detail::weakDelegateWithoutOwner();
        delegate_ = delegate;
    }
    D* get() const { return lifetime_.expired() ? nullptr : delegate_; }
    operator D*() const { return get(); }  // NOLINT: reads as the pointer it holds
    D* operator->() const { return get(); }

    // The object, or null once it has begun to go. A shared one is kept alive while it is
    // called (a call may drop its last other owner).
    std::shared_ptr<D> lock() const {
        auto owner = lifetime_.lock();
        return owner ? std::shared_ptr<D>(std::move(owner), delegate_) : nullptr;
    }

private:
    D* delegate_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

}  // namespace ui
