#pragma once

#include <string>
#include <utility>
#include <variant>

namespace gateway {

// A value, or the reason it could not be made (a sentence naming the file and the key).
// Errors cross boundaries as values; the program decides what to print.
template <class T>
class Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    static Expected failure(std::string reason) {
        Expected e;
        e.state_.template emplace<1>(std::move(reason));
        return e;
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& value() const& { return std::get<0>(state_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const std::string& error() const { return std::get<1>(state_); }

private:
    Expected() = default;
    std::variant<T, std::string> state_;
};

}  // namespace gateway
