#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Files.h"
#include "foundation/Result.h"
#include "ui/Control.h"
#include "ui/View.h"
#include "ui/ViewFactory.h"

namespace ui {

// An element's "action": the control sends `action` for `event` to the file's owner.
struct ActionBinding {
    std::shared_ptr<Control> control;
    std::string action;
    ControlEvent event = ControlEvent::TouchUpInside;
    std::string path;
};

// An element's "delegate" or "dataSource" naming the file's owner ("owner").
struct ConnectionBinding {
    std::shared_ptr<View> view;
    std::string property;  // "delegate", "dataSource"
    std::string path;
};

struct LayoutResult {
    std::shared_ptr<View> root;
    std::map<std::string, std::shared_ptr<View>> outlets;  // by element "name"
    std::map<std::string, std::string> outletPaths;        // name -> element path
    std::vector<ActionBinding> actions;
    std::vector<ConnectionBinding> connections;
};

// Builds a view tree from a layout file.
//
// A file holds one element: an object with a "type" the ViewFactory knows, an optional "name"
// (the outlet name, also set as the view's name), "subviews" (a list of elements, added in
// order), "action" (and optionally "event") on controls, "delegate"/"dataSource" ("owner"),
// and properties applied in the order written.
//
// Sizes follow the screen through autoresizing, as on the phone: a file is drawn for a 320 pt
// wide screen, and an element's "autoresizingMask" says which of its margins and sizes follow
// its superview when that is resized (a screen's root to the screen, a cell to its table):
//     "autoresizingMask": ["flexibleWidth"]                             both margins kept
//     "autoresizingMask": ["flexibleLeftMargin"]                        pinned right
//     "autoresizingMask": ["flexibleLeftMargin", "flexibleRightMargin"] stays centred
// with "flexibleTopMargin", "flexibleHeight" and "flexibleBottomMargin" for the vertical axis.
// Without one an element keeps its frame (pinned to the top left); "autoresizesSubviews":
// false stops an element passing its own changes on.
//
// Anything else is refused: an unknown type or property, a value of the wrong kind, a missing
// image, a duplicate outlet name, an action on a view that is not a control, or malformed
// JSON. The error names the file and the element's path ("subviews[1].subviews[0]"; the root
// element is "root"), and no partial tree is returned. Binding outlets and actions to a
// controller is the controller's business. A file larger than kMaxFileBytes is refused unread.
class LayoutLoader {
public:
    static constexpr size_t kMaxFileBytes = 4 * foundation::Files::kMiB;

    static foundation::Result<LayoutResult> load(const std::filesystem::path& file);
    // resources/layouts/<className>.json.
    static foundation::Result<LayoutResult> loadNamed(const std::string& className);
    static std::filesystem::path pathForName(const std::string& className);
    static bool exists(const std::string& className);
    // From text; `fileName` is what errors name.
    static foundation::Result<LayoutResult> parse(const std::string& text,
                                                  const std::string& fileName);
    static foundation::Result<LayoutResult> build(const LayoutJson& element,
                                                  const std::string& fileName);
};

}  // namespace ui
