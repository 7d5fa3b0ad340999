#pragma once

#include <string>
#include <string_view>
#include <vector>

// A fuzz target reads one input the way a reader of outside input reads it (an answer, a code,
// a file) and checks what must hold whatever the input was. Each target is built two ways: with
// libFuzzer (clang, QUORIN_FUZZ=ON, scripts/fuzz), one program per target, and in every build as
// part of `fuzz_replay`, which runs a target over its corpus as a test.
namespace fuzz {

using Reader = void (*)(std::string_view input);

// Makes `reader` the target `name`; QUORIN_FUZZ_TARGET calls it before main.
bool addTarget(const char* name, Reader reader);
Reader findTarget(std::string_view name);
std::vector<std::string> targetNames();

// Something that must hold did not: says what on standard error and aborts, which libFuzzer
// and the replay report as a crash of the input at hand.
[[noreturn]] void fail(std::string_view what);
inline void check(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

}  // namespace fuzz

// Defines the target `name`: QUORIN_FUZZ_TARGET(Json) { ...read `input`... }
#define QUORIN_FUZZ_TARGET(name)                                \
    static void quorinFuzz_##name(std::string_view input);      \
    [[maybe_unused]] static const bool quorinFuzzAdded_##name = \
        ::fuzz::addTarget(#name, &quorinFuzz_##name);           \
    static void quorinFuzz_##name(std::string_view input)
