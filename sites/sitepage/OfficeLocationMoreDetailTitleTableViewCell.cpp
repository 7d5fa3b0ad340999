/*
 * Builds row 0 of the site page. initSubViews makes the views, several of them without a frame.
 * setDataWithDictionary fills in the name, the address and the description, and sizes the panel
 * and the button from the description's height. judgeCellIsOpen then shows or hides the panel and,
 * when the row is folded, stretches the button over it. The fold button reports through
 * cellButtonDelegate.
 */
#include "sites/sitepage/OfficeLocationMoreDetailTitleTableViewCell.h"

#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "sites/sitepage/SitePageLayout.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {
// The fold picture sits right of the middle of the button.
constexpr ui::EdgeInsets kFoldImageInsets{0, 250, 0, 0};
}  // namespace

std::shared_ptr<OfficeLocationMoreDetailTitleTableViewCell>
OfficeLocationMoreDetailTitleTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<OfficeLocationMoreDetailTitleTableViewCell>(reuseIdentifier);
    cell->contentView()->setUserInteractionEnabled(true);
    cell->initSubViews();
    return cell;
}

void OfficeLocationMoreDetailTitleTableViewCell::initSubViews() {
    double w = ui::Screen::main().width();
    titleLable = std::make_shared<ui::Label>(ui::Rect(10, 5, w - 20, 30));
    titleLable->setFont(ui::Font::system(14));
    contentView()->addSubview(titleLable);
    // bgView, contentLable and imageButton start without a frame, and setDataWithDictionary gives
    // them one. A cell is therefore laid out only after its first configuration.
    bgView = std::make_shared<ui::View>();
    contentView()->addSubview(bgView);
    addressLable = std::make_shared<ui::Label>(ui::Rect(40, 0, w - 50, 30));
    addressLable->setFont(ui::Font::system(13));
    bgView->addSubview(addressLable);
    contentLable = std::make_shared<ui::Label>();
    contentLable->setFont(ui::Font::system(SitePageLayout::kDescriptionFontSize));
    // With zero lines, the description wraps over as many lines as the height set in
    // setDataWithDictionary allows.
    contentLable->setNumberOfLines(0);
    contentLable->setTextColor(ui::Color::gray(0.5));
    bgView->addSubview(contentLable);
    imageButton = std::make_shared<ui::Button>();
    imageButton->setName("titleFoldButton");
    imageButton->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &OfficeLocationMoreDetailTitleTableViewCell::buttonAction));
    contentView()->addSubview(imageButton);
    // The hairline stays hidden by zero alpha until judgeCellIsOpen folds the row.
    lineView = std::make_shared<ui::View>(ui::Rect(10, 39, w - 20, 0.5));
    lineView->setBackgroundColor(QNColor::borderColor());
    lineView->setAlpha(0);
    contentView()->addSubview(lineView);
}

void OfficeLocationMoreDetailTitleTableViewCell::setDataWithDictionary(
    const nlohmann::json& site, const nlohmann::json& descDict) {
    double w = ui::Screen::main().width();
    titleLable->setText(foundation::Json::labelText(site, "project_name"));
    addressLable->setText(foundation::Json::labelText(site, "project_location"));
    // For a description 60 high: the label spans y 30 to 90 inside the panel, the panel starts at
    // y 40 and is 90 high, and the button sits at y 130.
    double h = SitePageLayout::descriptionHeight(descDict, w);
    contentLable->setFrame({10, addressLable->frame().maxY(), w - 20, h});
    contentLable->setText(SitePageLayout::descriptionText(descDict));
    bgView->setFrame({0, 40, w, h + 30});
    imageButton->setFrame({0, bgView->frame().maxY(), w, 30});
}

void OfficeLocationMoreDetailTitleTableViewCell::judgeCellIsOpen(bool open) {
    bgView->setHidden(!open);
    imageButton->setImage(ui::Image::named(open ? "btn_back_up_icon" : "btn_dropbox_icon"));
    imageButton->setImageEdgeInsets(kFoldImageInsets);
    // Only the folded case sets a frame here. The open frame comes from setDataWithDictionary,
    // which the page calls first on every reload.
    if (!open) imageButton->setFrame({0, 0, ui::Screen::main().width(), 40});
    lineView->setAlpha(open ? 0 : 1);
}

void OfficeLocationMoreDetailTitleTableViewCell::buttonAction() {
    // Nothing happens while the delegate is unset or gone.
    if (auto delegate = cellButtonDelegate.lock()) delegate->cellButtonAction();
}
