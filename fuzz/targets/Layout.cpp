// Layout files (ui::LayoutLoader): every property of every element type, then the tree laid out
// at the two screen widths.
#include "FuzzTarget.h"
#include "ui/LayoutLoader.h"
#include "ui/Resources.h"
#include "ui/ViewFactory.h"
#include "web/WebView.h"

namespace {

// The static is initialised by the lambda once per process. It points resources at the source tree
// and registers the web view's element type with the factory, so layouts naming that type can be
// built.
void setUpOnce() {
    static const bool done = [] {
        ui::Resources::setDirectory(QUORIN_SOURCE_RESOURCES);
        ui::ViewFactory::shared().registerType(web::WebView::layoutType());
        return true;
    }();
    (void)done;
}

// Searches the tree depth first by address, so an outlet counts only if it is the very object in
// the tree.
bool inTree(const ui::View& root, const ui::View* view) {
    if (&root == view) return true;
    for (const auto& child : root.subviews()) {
        if (inTree(*child, view)) return true;
    }
    return false;
}

}  // namespace

QUORIN_FUZZ_TARGET(Layout) {
    setUpOnce();
    auto layout = ui::LayoutLoader::parse(std::string(input), "Fuzzed.json");
    if (!layout) {
        fuzz::check(layout.error().file == "Fuzzed.json", "an error names the file");
        fuzz::check(!layout.error().reason.empty(), "an error says what is wrong");
        return;
    }
    fuzz::check(layout->root != nullptr, "a layout has a root");
    fuzz::check(layout->outlets.size() == layout->outletPaths.size(), "every outlet has a path");
    for (const auto& [name, view] : layout->outlets) {
        fuzz::check(view && inTree(*layout->root, view.get()), "an outlet is a view of the tree");
        fuzz::check(view->name() == name, "an outlet's view carries its name");
    }
    // Both widths are laid out in turn on the same tree, so the second layout starts from the
    // frames the first one left, each at a height of 568.
    for (double width : {320.0, 414.0}) {
        layout->root->setFrame(ui::Rect(0, 0, width, 568));
        layout->root->layoutIfNeeded();
    }
}
