#pragma once

#include <string>

#include "foundation/Result.h"

namespace foundation {

// A shared library opened when it is first needed rather than linked: a run that never needs
// it never maps it, nor the libraries it brings in turn (what a start costs in memory). Once
// opened it stays for the rest of the process, as a linked library would.
class SharedLibrary {
public:
    // Opens the library the dynamic linker knows by `soname` ("libzbar.so.0"); the linker's
    // reason when it cannot.
    static Result<SharedLibrary> open(const std::string& soname);

    // Points `function` at the library's function `name`; false (and null) when it has none.
    template <typename Function>
    bool bind(Function*& function, const char* name) const {
        void* address = find(name);
        function = reinterpret_cast<Function*>(address);
        return address != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* find(const char* name) const;

    void* handle_;
};

}  // namespace foundation
