#pragma once

#include <memory>

namespace ui {

// The base of every delegate and data source protocol, and of views and view controllers (all
// virtually, so an object has one): a view or a view controller answers its own lifetime, so a
// slot holding it through any of its protocols knows when it goes, whether the protocol is a
// public base or a private one.
class Delegate {
public:
    virtual ~Delegate() = default;
    // Empty for an object not held by a std::shared_ptr (or still in its constructor).
    virtual std::weak_ptr<const void> delegateLifetime() const { return {}; }
};

// A delegate or data source slot that holds its object weakly: once a view or view controller
// set into it has begun to go, the slot answers null, so nothing calls into an object being
// destroyed and no owner clears the slot by hand before it dies. Anything else (an object not
// held by a std::shared_ptr, or one still in its constructor) is held as a plain pointer that
// its owner clears. It reads as the protocol pointer it holds.
template <class D>
class WeakDelegate {
public:
    WeakDelegate() = default;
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

private:
    D* delegate_ = nullptr;
    std::weak_ptr<const void> lifetime_;
    bool weak_ = false;
};

}  // namespace ui
