#include "foundation/SharedLibrary.h"

#include <dlfcn.h>

namespace foundation {

Result<SharedLibrary> SharedLibrary::open(const std::string& soname) {
    // Never closed: its functions may be called until the process ends.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        return Error{"", 0, reason ? reason : soname + " cannot be loaded"};
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::find(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace foundation
