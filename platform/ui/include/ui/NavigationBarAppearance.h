#pragma once

#include "ui/Color.h"
#include "ui/Font.h"

namespace ui {

// How a navigation bar looks. `defaults()` is the application-wide look that every navigation
// controller copies when it is made (the app sets it at launch); each bar can then differ.
struct NavigationBarAppearance {
    struct TitleTextAttributes {
        Color color = Color::black();
        Font font = Font::bold(17);
        bool operator==(const TitleTextAttributes&) const = default;
    };

    Color barTintColor = Color::rgb(247, 247, 247);  // the bar's background
    Color tintColor = Color::rgb(0, 122, 255);       // bar button titles and images
    TitleTextAttributes titleTextAttributes;
    bool translucent = true;

    // The application-wide look (main thread).
    static NavigationBarAppearance& defaults();
    bool operator==(const NavigationBarAppearance&) const = default;
};

}  // namespace ui
