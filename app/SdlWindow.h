#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "driver/UiDriver.h"
#include "foundation/Result.h"
#include "foundation/RunLoop.h"
#include "render/WindowPainter.h"
#include "ui/Window.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SdlLibrary;

// The phone's screen in a desktop window (SDL2), drawn by the renderer at a scale that fits the
// display. The window may be resized: the phone keeps its shape, as large as fits, centred
// between black bars (letterboxed, never stretched; it is drawn anew at the scale that fits),
// and the mouse is mapped through the same placement. A mouse press, drag and release are one
// finger's touch (a tap, a swipe or a scroll); typed text goes to the field that has the
// keyboard, Return is its return key, Backspace its delete key and Escape the navigation bar's
// back button. The desktop's input method works while a field has the keyboard: what it
// composes shows marked in the field, and the characters it commits are typed.
//
// It runs inside the main run loop as its idle hook: a window painter draws only what changed
// (the window's damage) into the phone's picture, and only those pixels are copied to the
// window's surface and sent to the display; no GL and no renderer threads. While something
// moves on screen it draws at up to 60 frames a second; otherwise it draws nothing and sleeps
// on the window's events until the loop's next deadline. The loop's wake hook ends that sleep
// when another thread posts a task (an HTTP answer), so nothing waits on a timer and nothing
// spins. Main thread only.
class SdlWindow {
public:
    static constexpr double kFrameInterval = 1.0 / 60;
    // How long the loop must expect to wait before the window gives freed memory back.
    static constexpr double kIdleBeforeTrim = 0.5;
    // Longer waits (nothing due for a day) wait for an event alone.
    static constexpr double kLongestTimedWait = 86400;

    // Whether DISPLAY or WAYLAND_DISPLAY names a display.
    static bool displayPresent();
    // Opens the window over `window` (the application's key window), sized for `screen`
    // points; the reason when SDL's video cannot start or the window cannot be made.
    static foundation::Result<std::unique_ptr<SdlWindow>> open(std::shared_ptr<ui::Window> window,
                                                               ui::Size screen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Becomes the loop's idle and wake hooks (and stops being them when it goes).
    void attach(foundation::RunLoop& loop);
    // The idle hook: draws, waits up to `maxWait` seconds for events and handles them. Answers 0
    // (it did the waiting).
    double pump(double maxWait);
    // Draws now what changed since the last frame.
    void redrawIfNeeded();
    // Whether the person closed the window.
    bool isClosed() const { return closed_; }
    double scale() const { return painter_->scale(); }
    // Where a picture of `content`'s shape goes in `area`: as large as fits, centred (empty
    // when either has no size).
    static ui::Rect letterbox(ui::Size content, ui::Size area);
    // Hands a keyboard event to whatever has the keyboard through `driver`: typed text, text
    // being composed in an input method, Return, Backspace and Escape. Other events are left.
    static void handleKeys(const SDL_Event& event, driver::UiDriver& driver);

private:
    struct Wake;
    SdlWindow(std::shared_ptr<ui::Window> window, double scale, const SdlLibrary& sdl);
    void handle(const SDL_Event& event);
    // Follows the window's size: the phone's place in it and the scale it is drawn at.
    void fitToWindow();
    void draw();
    // Lets the input method work while a field has the keyboard (and only then), composing
    // next to the field.
    void followKeyboard();
    ui::Point toPoints(int x, int y) const;
    double now() const;

    const SdlLibrary* sdl_;  // SDL2, loaded when the window opened
    std::shared_ptr<ui::Window> window_;
    driver::UiDriver driver_;
    std::unique_ptr<render::WindowPainter> painter_;
    SDL_Window* sdlWindow_ = nullptr;
    // The phone's place in the window, in the window's pixels.
    int placeX_ = 0, placeY_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    std::shared_ptr<Wake> wake_;
    foundation::RunLoop* loop_ = nullptr;
    double lastFrame_ = -1;
    // The window's pixels were lost or its size changed: everything goes to the display again.
    bool mustShowAll_ = true;
    // Something was drawn or handled since freed memory was last given back.
    bool busySinceTrim_ = false;
    bool touching_ = false;
    bool closed_ = false;
    bool textInput_ = false;
    struct {
        int x = -1, y = -1, w = -1, h = -1;
    } textInputRect_;  // where the input method was last told the field is
};
