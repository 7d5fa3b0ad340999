#pragma once

#include <memory>

#include "ui/Application.h"

class SideBarViewController;

// What holds the side-bar container the shell's menu button slides: start-up's application
// delegate, which builds the container at launch. The shell reaches it through this rather
// than through start-up, which stands on the shell.
class SideBarHost {
public:
    virtual ~SideBarHost() = default;
    virtual std::shared_ptr<SideBarViewController> mainController() const = 0;

    // The application's delegate when it holds a container, else null.
    static SideBarHost* shared() {
        return dynamic_cast<SideBarHost*>(ui::Application::shared().delegate());
    }
};
