/*
 * Keeps the registry of named targets that QUORIN_FUZZ_TARGET fills before main, and the failure
 * path every check ends in.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace fuzz {

namespace {

std::map<std::string, Reader, std::less<>>& targets() {
    // A function-local static, so registrations from other files' static initializers find it
    // already constructed.
    static std::map<std::string, Reader, std::less<>> all;
    return all;
}

}  // namespace

bool addTarget(const char* name, Reader reader) {
    targets()[name] = reader;
    return true;
}

Reader findTarget(std::string_view name) {
    auto it = targets().find(name);
    return it == targets().end() ? nullptr : it->second;
}

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& [name, reader] : targets()) names.push_back(name);
    return names;
}

void fail(std::string_view what) {
    // The view need not be null-terminated, hence the explicit length; the flush comes first
    // because abort need not flush.
    std::fprintf(stderr, "fuzz: does not hold: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
