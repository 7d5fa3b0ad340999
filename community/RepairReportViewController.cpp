/*
 * Loads the repair report screen: a white background, an empty back-button title, and the
 * localized title with its fallback.
 */
#include "community/RepairReportViewController.h"

#include "core/language/Language.h"
#include "core/shell/NavigationBar.h"

void RepairReportViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    setTitle(Language::text(kTitleKey, kTitleFallback));
}
