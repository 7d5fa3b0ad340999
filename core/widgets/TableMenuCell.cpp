/*
 * Draws a member card with a strip of menu buttons behind it, and moves the card sideways under a
 * pan to uncover the strip. Two layers share the content view: menuView_, sized and aligned right,
 * sits just below cellView_, the card. The pan feeds cellPanGes. Moves go through cellViewMoveToX,
 * and a release goes to cellReset; both can call slide, which animates the card and then calls
 * didSlide to set the strip's visibility and tell the delegate. configWithData must run before any
 * drag, because it binds the pan and builds both layers. menuViewHidden_ decides whether
 * highlighting and selection pass through to the row.
 */
#include "core/widgets/TableMenuCell.h"

#include <algorithm>
#include <cmath>

#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "ui/ImageView.h"
#include "ui/WeakCallback.h"

namespace {

// The colours the menu buttons take in order; buttons past the end take the last one.
const std::vector<ui::Color>& menuColors() {
    // Order matters: the button at index 0 gets the first colour, and every later button gets the
    // last.
    static const std::vector<ui::Color> colors{QNColor::deepOrangeColor(),
                                               ui::Color::rgb(255, 0, 0)};
    return colors;
}

constexpr double kCardHeight = 100;

}  // namespace

TableMenuCell::TableMenuCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      cellView_(std::make_shared<ui::View>()),
      pan_(std::make_shared<ui::PanGestureRecognizer>()) {
    // A placeholder card; configWithData replaces it with a sized one.
    contentView()->addSubview(cellView_);
    // The content view is shared already; the cell is not until it is made, so the drag learns
    // its cell in configWithData.
    // The list must not take the start of a drag for the start of a tap (a touch on the open
    // row closes it): the row's content learns of a touch only once it is no drag.
    pan_->setDelaysTouchesBegan(true);
    contentView()->addGestureRecognizer(pan_);
}

ui::Color TableMenuCell::menuButtonColor(int index) {
    const auto& colors = menuColors();
    // Clamps the index into the list: -1 maps to 0, and 5 maps to 1, the last of the two colours.
    size_t at = std::min(static_cast<size_t>(std::max(index, 0)), colors.size() - 1);
    return colors[at];
}

void TableMenuCell::configWithData(ui::IndexPath indexPath,
                                   const std::vector<std::string>& menuData, ui::Rect cellFrame) {
    // The actions are bound on every configuration, since the cell cannot hand itself out while it
    // is being constructed.
    pan_->setAction(ui::weakCallback(this, &TableMenuCell::cellPanGes));
    pan_->setShouldBegin(ui::weakCallback(this, &TableMenuCell::gestureRecognizerShouldBegin));

    indexpathNum_ = indexPath;
    menuCount_ = static_cast<int>(menuData.size());
    double width = cellFrame.width();
    double height = cellFrame.height();

    // The former card is removed, so a reused row shows one card, not a stack of them.
    if (cellView_) cellView_->removeFromSuperview();
    cellView_ = std::make_shared<ui::View>(cellFrame);
    cellView_->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(cellView_);

    auto card = std::make_shared<ui::ImageView>(ui::Rect(10, 5, width - 20, kCardHeight));
    card->setCornerRadius(5);
    card->setClipsToBounds(true);
    card->setImage(ui::Image::named("bg_informationbox"));
    cellView_->addSubview(card);

    auto titleImage = ui::Image::named("img_membership_management_title@2x");
    // A missing title image gives a zero size: the orange strip is then 10 wide and the labels
    // start at x 15.
    ui::Size titleSize = titleImage ? titleImage->size() : ui::Size{0, 0};
    auto strip = std::make_shared<ui::View>(ui::Rect(0, 0, titleSize.width + 10, kCardHeight));
    strip->setBackgroundColor(QNColor::deepOrangeColor());
    card->addSubview(strip);
    auto title = std::make_shared<ui::ImageView>(ui::Rect(5, 5, titleSize.width, titleSize.height));
    title->setImage(titleImage);
    strip->addSubview(title);

    // With W 320 the card is 300 wide; a title 50 wide gives m 55, so the labels sit at x 65 and
    // are 205 wide.
    double m = 5 + titleSize.width;
    double labelWidth = card->frame().width() - m - 40;
    auto makeLabel = [&](double y) {
        auto label = std::make_shared<ui::Label>(ui::Rect(m + 10, y, labelWidth, 30));
        label->setFont(ui::Font::system(13));
        card->addSubview(label);
        return label;
    };
    nameLable = makeLabel(10);
    telePhoneLable = makeLabel(40);
    emailLable = makeLabel(70);

    // A reused row drops the strip of its former row, or old buttons would show behind.
    if (menuView_) menuView_->removeFromSuperview();
    menuButtons_.clear();
    // The strip is aligned to the right edge: 3 titles with W 320 give a strip 240 wide at x 80.
    double stripWidth = kMenuButtonWidth * menuCount_;
    menuView_ =
        std::make_shared<ui::View>(ui::Rect(width - stripWidth, 5, stripWidth, height - 10));
    menuView_->setBackgroundColor(ui::Color::white());
    const auto& parts = contentView()->subviews();
    // cellView_ was added in this call, so it is found. Inserting at its index puts the strip
    // directly beneath the card, where it stays covered until the card slides.
    size_t below =
        static_cast<size_t>(std::find(parts.begin(), parts.end(), cellView_) - parts.begin());
    contentView()->insertSubview(menuView_, below);
    setMenuViewHidden(true);

    // By now the cell is owned by a shared pointer, so the buttons' target can hold it.
    auto self = std::static_pointer_cast<TableMenuCell>(shared_from_this());
    for (int k = 0; k < menuCount_; ++k) {
        auto button = std::make_shared<ui::Button>(
            ui::Rect(kMenuButtonWidth * k, 0, kMenuButtonWidth, height - 10));
        button->setTag(k);
        button->setTitle(menuData[static_cast<size_t>(k)]);
        button->titleLabel()->setFont(ui::Font::system(13));
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        button->setBackgroundColor(menuButtonColor(k));
        button->addTarget(self, &TableMenuCell::menuBtnClick, ui::ControlEvent::TouchUpInside);
        menuView_->addSubview(button);
        menuButtons_.push_back(button);
    }
}

void TableMenuCell::setDataWithDictionary(const nlohmann::json& member) {
    if (!nameLable) return;  // not configured yet: no card to fill
    nameLable->setText(foundation::Json::labelText(member, "member_name"));
    telePhoneLable->setText(foundation::Json::labelText(member, "phone"));
    emailLable->setText(foundation::Json::labelText(member, "email"));
}

void TableMenuCell::menuBtnClick(ui::Control& button) {
    auto delegate = menuActionDelegate_.lock();
    // The delete button first closes the strip and asks for the row's deletion, and then, like
    // every other button, reports its row and tag.
    if (button.tag() == kDeleteTag) {
        setMenuViewHidden(true);
        if (delegate) delegate->deleteCell(this);
    }
    // A cell that was never configured has no index path, so it reports nothing.
    if (delegate && indexpathNum_) delegate->menuChooseIndex(indexpathNum_->row, button.tag());
}

bool TableMenuCell::gestureRecognizerShouldBegin(const ui::PanGestureRecognizer& pan) const {
    // A row without a menu has nothing to uncover.
    if (menuCount_ == 0) return false;
    ui::Point t = pan.translation();
    // Only mostly sideways drags start: a translation of (10, 4) begins, while (3, 8) is left to
    // the list.
    return std::abs(t.x) > std::abs(t.y);
}

void TableMenuCell::cellPanGes(ui::GestureRecognizer& recognizer) {
    // Any drag drops the row's selection first.
    if (isSelected()) setSelected(false, false);
    double x = recognizer.locationInView(contentView().get()).x;
    switch (recognizer.state()) {
        case ui::GestureState::Began:
            setMenuViewHidden(false);
            // Records where the finger and the card started. A move then puts the card at x +
            // cellX_ - startX_: a closed card, with the finger going from 200 to 150, lands at
            // -50.
            startX_ = x;
            cellX_ = cellView_->frame().x();
            break;
        case ui::GestureState::Changed:
            setMenuViewHidden(false);
            if (auto delegate = menuActionDelegate_.lock()) delegate->tableMenuWillShowInCell(this);
            break;
        case ui::GestureState::Ended:
        case ui::GestureState::Cancelled:
            // On release the card is not moved to the finger; cellReset decides whether it snaps.
            cellReset(x - startX_);
            return;
        default:
            break;
    }
    cellViewMoveToX(x + cellX_ - startX_);
}

void TableMenuCell::cellViewMoveToX(double x) {
    double left = openX() - kOverdrag;
    // With 2 buttons the card is held within [-180, 50]. Reaching -180 slides it open to -160, and
    // reaching 50 slides it closed to 0.
    double p = std::clamp(x, left, kRightLimit);
    initCellFrame(p);
    if (p == left) {
        slide(true);
    } else if (p == kRightLimit) {
        slide(false);
    }
}

void TableMenuCell::cellReset(double distance) {
    // A card at or left of the open position means the drag began on an open row. A further left
    // drag (distance at most 0) leaves the card where it is. A drag right of up to 20 springs back
    // open, and more closes it: +30 closes.
    if (cellX_ <= openX()) {
        // The drag began on an open row.
        if (distance <= 0) return;
        slide(distance <= kSnapDistance);
    } else {
        // A closed row dragged right stays where the finger left it. Dragged left, more than 20
        // opens it (-25 opens), while -15 springs back closed.
        if (distance >= 0) return;
        slide(distance < -kSnapDistance);
    }
}

void TableMenuCell::initCellFrame(double x) {
    ui::Rect f = cellView_->frame();
    cellView_->setFrame({x, f.y(), f.width(), f.height()});
}

void TableMenuCell::slide(bool open, std::function<void()> completion) {
    double target = open ? openX() : 0;
    ui::View::animate(
        kSlideDuration, [this, target] { initCellFrame(target); },
        ui::weakCallback(this, &TableMenuCell::didSlide, open, std::move(completion)));
}

void TableMenuCell::didSlide(bool open, std::function<void()> completion) {
    // The strip is hidden only after a closing slide ends, so it stays visible while the card
    // slides back over it.
    setMenuViewHidden(!open);
    if (auto delegate = menuActionDelegate_.lock()) {
        if (open) {
            delegate->tableMenuDidShowInCell(this);
        } else {
            delegate->tableMenuDidHideInCell(this);
        }
    }
    if (completion) completion();
}

void TableMenuCell::setMenuHidden(bool hidden, bool /*animated*/,
                                  std::function<void()> completion) {
    if (isSelected()) setSelected(false, false);
    if (!hidden || cellView_->frame().x() == 0) return;
    slide(false, std::move(completion));
}

void TableMenuCell::setMenuViewHidden(bool hidden) {
    menuViewHidden_ = hidden;
    if (menuView_) menuView_->setHidden(hidden);
}

void TableMenuCell::setHighlighted(bool highlighted, bool animated) {
    // While the strip shows, highlighting is ignored entirely; otherwise the strip is kept hidden
    // and the base class highlights.
    if (!menuViewHidden_) return;
    if (menuView_) menuView_->setHidden(true);
    ui::TableViewCell::setHighlighted(highlighted, animated);
}

void TableMenuCell::setSelected(bool selected, bool animated) {
    if (!menuViewHidden_) return;
    if (menuView_) menuView_->setHidden(true);
    ui::TableViewCell::setSelected(selected, animated);
}
