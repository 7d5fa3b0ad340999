#pragma once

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

// A delegate or data source slot that holds its object weakly: once an object that answers its
// lifetime (a view, a view controller, any SharedDelegate) has begun to go, the slot answers
// null, so nothing calls into an object being destroyed and no owner clears the slot by hand
// before it dies. Anything else (an object not held by a std::shared_ptr, or one still in its
// constructor) is held as a plain pointer that its owner clears. It reads as the protocol
// pointer it holds.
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
        delegate_ = delegate;
        lifetime_ = delegate ? static_cast<const Delegate*>(delegate)->delegateLifetime()
                             : std::weak_ptr<const void>();
        weak_ = !lifetime_.expired();
    }
    D* get() const { return weak_ && lifetime_.expired() ? nullptr : delegate_; }
    operator D*() const { return get(); }  // NOLINT: reads as the pointer it holds
    D* operator->() const { return get(); }

    // The object kept alive while it is called (a call may drop its last other owner), or null
    // once it has begun to go. One held as a plain pointer comes owning nothing.
    std::shared_ptr<D> lock() const {
        if (!weak_) return std::shared_ptr<D>(std::shared_ptr<D>(), delegate_);
        auto owner = lifetime_.lock();
        return owner ? std::shared_ptr<D>(std::move(owner), delegate_) : nullptr;
    }

private:
    D* delegate_ = nullptr;
    std::weak_ptr<const void> lifetime_;
    bool weak_ = false;
};

}  // namespace ui
