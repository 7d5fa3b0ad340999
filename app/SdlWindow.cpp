#include "SdlWindow.h"

#include "SdlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/Log.h"
#include "render/IdleMemory.h"
#include "ui/FirstResponder.h"
#include "ui/GestureRecognizer.h"
#include "ui/TextInput.h"

using foundation::Error;
using foundation::Result;

// What other threads touch: set by the wake hook, read by the waiting pump.
struct SdlWindow::Wake {
    std::atomic<bool> waiting{false};
    std::atomic<bool> requested{false};
    std::atomic<bool> pushed{false};
    uint32_t eventType = 0;
};

bool SdlWindow::displayPresent() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

SdlWindow::SdlWindow(std::shared_ptr<ui::Window> window, double scale, const SdlLibrary& sdl)
    : sdl_(&sdl),
      window_(window),
      driver_(window),
      painter_(std::make_unique<render::WindowPainter>(scale)),
      wake_(std::make_shared<Wake>()) {}

Result<std::unique_ptr<SdlWindow>> SdlWindow::open(std::shared_ptr<ui::Window> window,
                                                   ui::Size screen) {
    if (!window) return Error{"", 0, "there is no window to show"};
    if (!displayPresent())
        return Error{"", 0, "no display (DISPLAY and WAYLAND_DISPLAY are unset)"};
    auto loaded = SdlLibrary::load();
    if (!loaded) return Error{"", 0, "the window cannot be shown: " + loaded.error().reason};
    const SdlLibrary* sdl = loaded.value();
    // Stop signals are the program's business (a script stops at once, the loop quits).
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Lets SDL_Quit close the D-Bus connection SDL opens (SDL 2.30 and later; older ones keep
    // it to the end, which the leak checker of sanitized builds reports).
    sdl->SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
    // The window's surface is plain memory sent to the display: no GL (whose software
    // emulation would bring its own threads and tens of megabytes).
    sdl->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A composition longer than an event's fixed buffer comes whole.
    sdl->SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Error{"", 0, std::string("the display cannot be used: ") + sdl->SDL_GetError()};
    }
    // The largest scale up to 2 at which the whole phone fits on the display, in quarter steps
    // so that hairlines stay sharp.
    double scale = 2;
    SDL_Rect usable;
    if (sdl->SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double fit = std::min((usable.w - 16) / screen.width, (usable.h - 48) / screen.height);
        scale = std::clamp(std::floor(fit * 4) / 4, 0.5, 2.0);
    }
    std::unique_ptr<SdlWindow> shown(new SdlWindow(std::move(window), scale, *sdl));
    int width = static_cast<int>(std::ceil(screen.width * scale));
    int height = static_cast<int>(std::ceil(screen.height * scale));
    shown->sdlWindow_ =
        sdl->SDL_CreateWindow("Quorin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!shown->sdlWindow_) {
        return Error{"", 0, std::string("the window cannot be made: ") + sdl->SDL_GetError()};
    }
    if (!sdl->SDL_GetWindowSurface(shown->sdlWindow_)) {
        return Error{"", 0, std::string("the window cannot be drawn in: ") + sdl->SDL_GetError()};
    }
    shown->fitToWindow();
    shown->wake_->eventType = sdl->SDL_RegisterEvents(1);
    // Text input starts when a field takes the keyboard (followKeyboard).
    sdl->SDL_StopTextInput();
    return shown;
}

SdlWindow::~SdlWindow() {
    if (loop_) {
        loop_->setIdleHook(nullptr);
        loop_->setWakeHook(nullptr);
    }
    const auto& counts = painter_->counts();
    foundation::log("window: {} frames drawn, {} pixels", counts.frames, counts.pixels);
    if (textInput_) sdl_->SDL_StopTextInput();
    if (sdlWindow_) sdl_->SDL_DestroyWindow(sdlWindow_);
    sdl_->SDL_Quit();  // SDL serves only this window; its hints and event state go too
}

void SdlWindow::attach(foundation::RunLoop& loop) {
    loop_ = &loop;
    loop.setIdleHook([this](double maxWait) { return pump(maxWait); });
    // Called on any thread: one event per sleep is enough to end it.
    loop.setWakeHook([wake = wake_, sdl = sdl_] {
        wake->requested = true;
        if (wake->waiting && wake->eventType != static_cast<uint32_t>(-1) &&
            !wake->pushed.exchange(true)) {
            SDL_Event event{};
            event.type = wake->eventType;
            sdl->SDL_PushEvent(&event);
        }
    });
}

double SdlWindow::now() const {
    return loop_ ? loop_->now() : foundation::RunLoop::main().now();
}

double SdlWindow::pump(double maxWait) {
    redrawIfNeeded();
    double wait = maxWait;
    // Something moves on screen: the next frame comes when it changes, at most 60 times a
    // second.
    double time = now();
    double next = window_->nextFrameTime(time);
    if (next < maxWait + time) {
        wait = std::max({0.0, next - time, lastFrame_ + kFrameInterval - time});
    } else if (busySinceTrim_ && wait >= kIdleBeforeTrim) {
        // Going still after work: what the work freed goes back to the system rather than
        // waiting for the next burst.
        busySinceTrim_ = false;
        painter_->forgetKeptPictures();
        render::releaseIdleMemory();
    }
    SDL_Event event;
    wake_->pushed = false;
    wake_->waiting = true;
    int got;
    // A task posted since the loop last looked must not wait for the timeout.
    if (wait <= 0 || wake_->requested.exchange(false)) {
        got = sdl_->SDL_PollEvent(&event);
    } else if (wait > kLongestTimedWait) {
        got = sdl_->SDL_WaitEvent(&event);  // nothing is due: only an event or a wake-up ends it
    } else {
        got = sdl_->SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000)));
    }
    wake_->waiting = false;
    while (got) {
        handle(event);
        busySinceTrim_ = true;
        got = sdl_->SDL_PollEvent(&event);
    }
    redrawIfNeeded();
    return 0;
}

ui::Rect SdlWindow::letterbox(ui::Size content, ui::Size area) {
    if (!(content.width > 0 && content.height > 0 && area.width > 0 && area.height > 0)) {
        return {};
    }
    double fit = std::min(area.width / content.width, area.height / content.height);
    double width = content.width * fit, height = content.height * fit;
    return {(area.width - width) / 2, (area.height - height) / 2, width, height};
}

ui::Point SdlWindow::toPoints(int x, int y) const {
    // Mouse positions come in the window's own units, the phone's picture at its place.
    double scale = painter_->scale();
    return {(x - placeX_) / scale, (y - placeY_) / scale};
}

void SdlWindow::fitToWindow() {
    int width = 0, height = 0;
    sdl_->SDL_GetWindowSize(sdlWindow_, &width, &height);
    if (SDL_Surface* surface = sdl_->SDL_GetWindowSurface(sdlWindow_)) {
        width = surface->w;
        height = surface->h;
    }
    windowWidth_ = width;
    windowHeight_ = height;
    ui::Size phone = window_->frame().size;
    ui::Rect place = letterbox(phone, {double(width), double(height)});
    if (place.width() > 0) {
        double scale = place.width() / phone.width;
        // Drawn anew at the size it is shown, rather than a picture stretched.
        if (std::abs(scale - painter_->scale()) > 1e-9) {
            painter_ = std::make_unique<render::WindowPainter>(scale);
        }
        placeX_ = static_cast<int>(std::lround(place.x()));
        placeY_ = static_cast<int>(std::lround(place.y()));
    }
    painter_->drawAllNext();
    mustShowAll_ = true;
}

void SdlWindow::handle(const SDL_Event& event) {
    double now = this->now();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            if (loop_) loop_->quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                closed_ = true;
                if (loop_) loop_->quit();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                fitToWindow();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED) {
                mustShowAll_ = true;  // the display lost what it showed; the surface kept it
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            touching_ = true;
            window_->sendTouch(
                {toPoints(event.button.x, event.button.y), ui::TouchPhase::Began, now});
            break;
        case SDL_MOUSEMOTION:
            if (!touching_) break;
            window_->sendTouch(
                {toPoints(event.motion.x, event.motion.y), ui::TouchPhase::Moved, now});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) break;
            touching_ = false;
            window_->sendTouch(
                {toPoints(event.button.x, event.button.y), ui::TouchPhase::Ended, now});
            break;
        default:
            handleKeys(event, driver_);
            break;
    }
}

void SdlWindow::handleKeys(const SDL_Event& event, driver::UiDriver& driver) {
    // Keys with nothing to act on (no field has the keyboard, no back button) are ignored, as
    // the phone ignores them: the results are deliberately dropped.
    switch (event.type) {
        case SDL_TEXTINPUT:
            // Committed text: it takes the place of whatever was being composed.
            (void)driver.typeKeys(event.text.text);
            break;
        case SDL_TEXTEDITING:
            (void)driver.setMarkedText(event.edit.text);
            break;
        case SDL_TEXTEDITING_EXT:
            (void)driver.setMarkedText(event.editExt.text ? event.editExt.text : "");
            // Only SDL makes such events, so it is loaded.
            if (auto sdl = SdlLibrary::load()) sdl.value()->SDL_free(event.editExt.text);
            break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    (void)driver.pressReturn();
                    break;
                case SDLK_BACKSPACE:
                    (void)driver.deleteBackward();
                    break;
                case SDLK_ESCAPE:
                    (void)driver.goBack();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlWindow::followKeyboard() {
    auto responder = ui::FirstResponder::current();
    bool editing = dynamic_cast<ui::TextInput*>(responder.get()) && responder->window();
    if (!editing) {
        // Stopping also drops what the input method was composing for the field that went.
        if (textInput_) sdl_->SDL_StopTextInput();
        textInput_ = false;
        return;
    }
    // The input method's candidates show just under the field, in the window's units.
    ui::Rect field = responder->convertRectToView(responder->bounds(), nullptr);
    double scale = painter_->scale();
    SDL_Rect rect{static_cast<int>(placeX_ + field.x() * scale),
                  static_cast<int>(placeY_ + field.y() * scale),
                  static_cast<int>(field.width() * scale),
                  static_cast<int>(field.height() * scale)};
    if (!textInput_) sdl_->SDL_StartTextInput();
    textInput_ = true;
    if (rect.x == textInputRect_.x && rect.y == textInputRect_.y && rect.w == textInputRect_.w &&
        rect.h == textInputRect_.h) {
        return;
    }
    textInputRect_ = {rect.x, rect.y, rect.w, rect.h};
    sdl_->SDL_SetTextInputRect(&rect);
}

void SdlWindow::redrawIfNeeded() {
    followKeyboard();
    double time = now();
    const auto& drawn = painter_->paint(*window_, time);
    if (!drawn.empty()) {
        lastFrame_ = time;
        busySinceTrim_ = true;
    }
    if (drawn.empty() && !mustShowAll_) return;
    draw();
}

void SdlWindow::draw() {
    SDL_Surface* surface = sdl_->SDL_GetWindowSurface(sdlWindow_);
    const render::Snapshot& picture = painter_->picture();
    if (!surface || picture.isEmpty()) return;
    if (surface->w != windowWidth_ || surface->h != windowHeight_) {
        // Resized since the last look: place the phone anew, draw it whole next time.
        fitToWindow();
        return;
    }
    // Cairo's 32-bit ARGB in native byte order is SDL's ARGB8888; the window's picture is
    // opaque, so it is copied as it is.
    SDL_Surface* source = sdl_->SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(picture.data()), picture.pixelWidth(), picture.pixelHeight(), 32,
        picture.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    sdl_->SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> shown;
    if (mustShowAll_) {
        sdl_->SDL_FillRect(surface, nullptr, sdl_->SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Rect place{placeX_, placeY_, picture.pixelWidth(), picture.pixelHeight()};
        sdl_->SDL_BlitSurface(source, nullptr, surface, &place);
        mustShowAll_ = false;
        sdl_->SDL_FreeSurface(source);
        sdl_->SDL_UpdateWindowSurface(sdlWindow_);
        return;
    }
    for (const render::PixelRect& part : painter_->drawnLast()) {
        SDL_Rect from{part.x, part.y, part.width, part.height};
        SDL_Rect to{placeX_ + part.x, placeY_ + part.y, part.width, part.height};
        sdl_->SDL_BlitSurface(source, &from, surface, &to);
        shown.push_back(to);
    }
    sdl_->SDL_FreeSurface(source);
    if (!shown.empty()) {
        sdl_->SDL_UpdateWindowSurfaceRects(sdlWindow_, shown.data(),
                                           static_cast<int>(shown.size()));
    }
}
