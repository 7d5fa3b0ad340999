/*
 * Turns each entry into one space-separated line and passes it to the sink; write formats before
 * taking the lock, so only the sink call is serialized.
 */
#include "RequestLog.h"

namespace gateway {

// Spaces and any byte outside 0x21 to 0x7e become '?', so no field can split the line; with max 3,
// "abcd" gives "abc..." while "abc" stays "abc".
std::string RequestLog::printable(const std::string& text, std::size_t max) {
    std::string out;
    for (char c : text) {
        if (out.size() >= max) {
            out += "...";
            break;
        }
        out.push_back(c >= 0x21 && c <= 0x7e ? c : '?');
    }
    return out.empty() ? "-" : out;
}

std::string RequestLog::format(const Entry& entry) {
    return "gateway: " + printable(entry.remote, 64) + " " + printable(entry.method, 16) + " " +
           printable(entry.path) + " " + printable(entry.service, 64) + " " +
           std::to_string(entry.httpStatus) + " " + (entry.outcome.empty() ? "-" : entry.outcome) +
           " " + std::to_string(entry.millis) + "ms";
}

void RequestLog::write(const Entry& entry) {
    std::string line = format(entry);
    std::lock_guard lock(mutex_);
    if (sink_) sink_(line);
}

}  // namespace gateway
