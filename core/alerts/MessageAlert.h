#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "foundation/Result.h"

// The app's plain message alert: no title unless given, one "OK" button. An alert with neither
// words the general sentence that the operation could not be completed: a member is never
// shown an alert that says nothing.
namespace MessageAlert {

void show(const std::string& message);

// `onOk` runs when the button is pressed; hand it a weak callback when it touches a screen.
void showThen(const std::string& message, std::function<void()> onOk, const std::string& title);
// A template, so that `show(message, {.button = ...})` can only mean the options below: clang
// cannot weigh a designated initialiser against std::function's constructor.
template <std::invocable F>
void show(const std::string& message, F&& onOk, const std::string& title = "") {
    showThen(message, std::function<void()>(std::forward<F>(onOk)), title);
}

// The same alert where a screen words it otherwise: a title, its own button text. A
// confirmation names its cancel button too: that one comes first and runs `onCancel`, the
// alert's button follows it and runs `onOk`. A lone button is the cancel button (drawn bold)
// unless `plainButton` says it is an ordinary one.
struct Options {
    std::string title;
    std::string button = "OK";
    std::function<void()> onOk;
    std::string cancelButton;
    std::function<void()> onCancel;
    bool plainButton = false;
};
void show(const std::string& message, Options options);

// A request that got no usable answer: what went wrong goes to the log with `what`, the member
// reads the error's short sentence in the interface language (its localized description).
void showRequestFailure(const std::string& what, const foundation::Error& error);

}  // namespace MessageAlert
