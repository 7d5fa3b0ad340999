#pragma once

#include <SDL.h>

#include "foundation/Result.h"

// SDL2's functions the window calls, looked up when a window is first wanted rather than
// linked: a run without a window (headless, scripts, the benchmarks) never maps SDL2 nor the
// sound, X11 and Wayland libraries it brings, some 2.5 MB of a start's memory.
// (SDL_BlitSurface is SDL's own name for SDL_UpperBlit.)
#define QUORIN_SDL_FUNCTIONS(X)           \
    X(SDL_SetHint)                        \
    X(SDL_InitSubSystem)                  \
    X(SDL_Quit)                           \
    X(SDL_GetError)                       \
    X(SDL_free)                           \
    X(SDL_GetDisplayUsableBounds)         \
    X(SDL_CreateWindow)                   \
    X(SDL_DestroyWindow)                  \
    X(SDL_GetWindowSize)                  \
    X(SDL_GetWindowSurface)               \
    X(SDL_UpdateWindowSurface)            \
    X(SDL_UpdateWindowSurfaceRects)       \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_FreeSurface)                    \
    X(SDL_SetSurfaceBlendMode)            \
    X(SDL_FillRect)                       \
    X(SDL_MapRGB)                         \
    X(SDL_UpperBlit)                      \
    X(SDL_RegisterEvents)                 \
    X(SDL_PushEvent)                      \
    X(SDL_PollEvent)                      \
    X(SDL_WaitEvent)                      \
    X(SDL_WaitEventTimeout)               \
    X(SDL_StartTextInput)                 \
    X(SDL_StopTextInput)                  \
    X(SDL_SetTextInputRect)

struct SdlLibrary {
#define QUORIN_SDL_SLOT(name) decltype(&::name) name = nullptr;
    QUORIN_SDL_FUNCTIONS(QUORIN_SDL_SLOT)
#undef QUORIN_SDL_SLOT

    // The functions, found on the first call and kept; the reason when SDL2 or one of them is
    // missing.
    static foundation::Result<const SdlLibrary*> load();
};
