/*
 * Builds the version page, a white view with the icon at a fixed frame, and sets its title from
 * the language texts each time the page appears.
 */
#include "core/settings/VersionViewController.h"

#include "core/language/Language.h"

void VersionViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    iconImageView = std::make_shared<ui::ImageView>(ui::Rect(120, 40, 80, 80));
    iconImageView->setImage(ui::Image::named("icon_banbenxinxi_icon"));
    view()->addSubview(iconImageView);
    versionLabel = std::make_shared<ui::Label>(ui::Rect(80, 125, 160, 30));
}

void VersionViewController::viewWillAppear(bool) {
    // Looked up on every appearance, so a language changed while this page sits in a stack shows
    // when the page is seen again.
    setTitle(Language::text("settingpage.tablecell.version.title", ""));
}
