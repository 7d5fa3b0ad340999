/*
 * Opens SDL2 at run time and fills one static table of its function pointers, failing on the first
 * symbol that will not bind. Then load keeps that outcome, success or failure, for every later
 * call.
 */
#include "SdlLibrary.h"

#include "foundation/SharedLibrary.h"

namespace {

foundation::Result<const SdlLibrary*> find() {
    auto library = foundation::SharedLibrary::open("libSDL2-2.0.so.0");
    if (!library) return library.error();
    static SdlLibrary functions;
#define QUORIN_SDL_BIND(name)                                  \
    if (!library->bind(functions.name, #name)) {               \
        return foundation::Error{"", 0, "SDL2 has no " #name}; \
    }
    QUORIN_SDL_FUNCTIONS(QUORIN_SDL_BIND)
#undef QUORIN_SDL_BIND
    return &functions;
}

}  // namespace

foundation::Result<const SdlLibrary*> SdlLibrary::load() {
    static const foundation::Result<const SdlLibrary*> found = find();
    return found;
}
