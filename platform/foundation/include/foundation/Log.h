#pragma once

#include <charconv>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Result.h"

namespace foundation {

namespace detail {

template <class T>
void appendArgument(std::string& out, const T& value) {
    // JSON values convert to nearly anything, so they are tested before texts.
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        // Replacing bad UTF-8 keeps a log line from throwing on a broken answer.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
        out += value.string();
    } else if constexpr (std::is_same_v<T, Error>) {
        out += value.describe();
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        // Shortest text that reads back as the same number: amounts show as the gateway sent them.
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        if (error == std::errc()) out.append(buffer, end);
    } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
        if (value) out += value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else {
        std::ostringstream stream;
        stream << value;
        out += stream.str();
    }
}

void appendFormatted(std::string& out, std::string_view pattern,
                     const std::vector<std::string>& arguments);

}  // namespace detail

// Writes `pattern` with each "{}" replaced by the next argument ("{{" and "}}" are braces).
// Floating-point numbers come out in their shortest exact form, JSON values compact, paths
// unquoted. A "{}" without an argument stays as it is; arguments beyond the last "{}" are
// left out.
template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
    std::vector<std::string> arguments;
    arguments.reserve(sizeof...(Args));
    (
        [&] {
            arguments.emplace_back();
            detail::appendArgument(arguments.back(), args);
        }(),
        ...);
    std::string out;
    detail::appendFormatted(out, pattern, arguments);
    return out;
}

// The one place log lines go: standard error, or the captures of tests while any is alive.
// Thread-safe. Never hand it a token, a password, a digest or a key.
class Log {
public:
    // Collects every line written while it lives (lines then skip standard error).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> lines() const;
        bool contains(std::string_view fragment) const;  // any line holding it
        void clear();

        struct State;

    private:
        std::shared_ptr<State> state_;
    };

    static Capture capture() { return Capture(); }
    static void write(std::string line);
};

// Formats as `format` does and writes one log line.
template <class... Args>
void log(std::string_view pattern, const Args&... args) {
    Log::write(format(pattern, args...));
}

}  // namespace foundation
