/*
 * Sends each log line to stderr or, while any Capture lives, only into the lines of every live
 * capture. A Capture puts its shared state into one process-wide sink when it is made and takes it
 * out when it is destroyed. Writing, reading and clearing all hold the sink's one mutex, so lines
 * from several threads arrive whole and in the same order in each capture.
 */
#include "foundation/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace foundation {

struct Log::Capture::State {
    std::vector<std::string> lines;
};

namespace {

struct Sink {
    std::mutex mutex;
    std::vector<std::shared_ptr<Log::Capture::State>> captures;
};

Sink& sink() {
    static Sink instance;
    return instance;
}

}  // namespace

namespace detail {

// Puts the arguments in place of each {} in order, and writes {{ and }} as one brace. A {} past
// the last argument and any lone brace stay as written, so "{} and {}" with the one argument "a"
// gives "a and {}".
void appendFormatted(std::string& out, std::string_view pattern,
                     const std::vector<std::string>& arguments) {
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' &&
                   next < arguments.size()) {
            out += arguments[next++];
            ++i;
        } else {
            out += c;
        }
    }
}

}  // namespace detail

Log::Capture::Capture() : state_(std::make_shared<State>()) {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(state_);
}

Log::Capture::~Capture() {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, state_);
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(sink().mutex);
    return state_->lines;
}

bool Log::Capture::contains(std::string_view fragment) const {
    std::lock_guard lock(sink().mutex);
    return std::any_of(state_->lines.begin(), state_->lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

void Log::Capture::clear() {
    std::lock_guard lock(sink().mutex);
    state_->lines.clear();
}

void Log::write(std::string line) {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.captures.empty()) {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        return;
    }
    for (auto& capture : s.captures) capture->lines.push_back(line);
}

}  // namespace foundation
