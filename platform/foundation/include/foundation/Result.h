#pragma once

#include <string>
#include <utility>
#include <variant>

namespace foundation {

// What kind of failure an Error is, as far as a member is told: the toolkit words each kind as
// a short sentence in the interface language (ui::SystemTexts::localizedDescription), as the
// phone platform's errors carry their own. The reason stays for the log.
enum class ErrorKind {
    Other,             // a general sentence: the operation could not be completed
    CannotConnect,     // the server could not be reached: nothing was sent
    ConnectionLost,    // the connection broke before a whole answer came
    TimedOut,          // no whole answer in time
    UnreadableAnswer,  // an answer came but could not be read (not JSON, too large, ...)
};

// What went wrong, said so that a person can act on it: the file (when one was read), the line
// in it (when known) and the reason.
struct Error {
    std::string file;  // empty when no file is concerned
    int line = 0;      // 1-based; 0 when unknown
    std::string reason;
    ErrorKind kind = ErrorKind::Other;

    // "file:line: reason", leaving out what is unknown.
    std::string describe() const {
        std::string text = file;
        if (!file.empty() && line > 0) text += ":" + std::to_string(line);
        if (!text.empty()) text += ": ";
        return text + reason;
    }
};

// Whether a failed request may still have reached the server and been carried out: after a
// lost connection, a time-out or an unreadable answer it may have; a server never reached, or a
// request never sent, not. A request that changes a record asks again before calling it failed.
inline bool mayHaveArrived(const Error& error) {
    return error.kind == ErrorKind::ConnectionLost || error.kind == ErrorKind::TimedOut ||
           error.kind == ErrorKind::UnreadableAnswer;
}

// Whether the server may still be carrying out a failed request: no whole answer came (a lost
// connection, a time-out), so what it does may land after the failure is known. An unreadable
// answer came, so the server had finished with the request.
inline bool mayStillBeUnderWay(const Error& error) {
    return error.kind == ErrorKind::ConnectionLost || error.kind == ErrorKind::TimedOut;
}

// A value or the Error that kept it from being made. Errors cross boundaries as values, so a
// caller decides what the member sees instead of an exception deciding for it.
template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // Only when !ok().
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

// Success with nothing to hand back, or an Error.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool failed_ = false;
};

}  // namespace foundation
