// The entry libFuzzer calls: each fuzzing program holds exactly one target.
#include <cstddef>
#include <cstdint>

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Reader reader = [] {
        auto names = fuzz::targetNames();
        fuzz::check(names.size() == 1, "a fuzzing program holds exactly one target");
        return fuzz::findTarget(names.front());
    }();
    reader(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
