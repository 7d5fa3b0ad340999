#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PlatformStateGuard.h"
#include "SdlWindow.h"
#include "driver/UiDriver.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace {

SDL_Event textEvent(Uint32 type, const char* text) {
    SDL_Event event{};
    event.type = type;
    char* into = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
    std::strncpy(into, text, SDL_TEXTEDITINGEVENT_TEXT_SIZE - 1);
    return event;
}

SDL_Event keyEvent(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

}  // namespace

// The desktop's input method composes pinyin: the window shows it marked in the field that has
// the keyboard, and types the characters it commits in its place.
TEST(SdlKeys, WhatTheInputMethodComposesShowsMarkedUntilItCommits) {
    PlatformStateGuard state;
    auto window = ui::Window::make();
    window->makeKeyAndVisible();
    auto field = std::make_shared<ui::TextField>(ui::Rect(20, 40, 280, 40));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    driver::UiDriver driver(window);

    SdlWindow::handleKeys(textEvent(SDL_TEXTEDITING, "ni"), driver);
    EXPECT_EQ(field->markedText(), "ni");
    // A composition too long for the event's buffer comes whole in the extended event, whose
    // text the window frees.
    SDL_Event extended{};
    extended.type = SDL_TEXTEDITING_EXT;
    extended.editExt.text = SDL_strdup("nihaoshijiezhongguoshanghaijingan");
    SdlWindow::handleKeys(extended, driver);
    EXPECT_EQ(field->markedText(), "nihaoshijiezhongguoshanghaijingan");
    SdlWindow::handleKeys(textEvent(SDL_TEXTEDITING, "nihao"), driver);
    SdlWindow::handleKeys(textEvent(SDL_TEXTINPUT, "你好"), driver);
    EXPECT_EQ(field->text(), "你好");
    EXPECT_EQ(field->markedText(), "");
    SdlWindow::handleKeys(textEvent(SDL_TEXTEDITING, ""), driver);
    EXPECT_EQ(field->text(), "你好") << "an ended composition leaves the text as it is";

    SdlWindow::handleKeys(keyEvent(SDLK_BACKSPACE), driver);
    EXPECT_EQ(field->text(), "你");
    SdlWindow::handleKeys(textEvent(SDL_TEXTEDITING, "hao"), driver);
    SdlWindow::handleKeys(textEvent(SDL_TEXTEDITING, ""), driver);
    EXPECT_EQ(field->markedText(), "") << "a composition given up";
    EXPECT_EQ(field->text(), "你");
}
