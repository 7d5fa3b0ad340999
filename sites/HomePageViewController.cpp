/*
 * Runs the home screen: a banner carousel fed by the QN_APP_TOP_IMG list, a booking panel of three
 * tabs over a city-and-site table with one confirm button, and a bottom picture with two price
 * labels and two long-term lease buttons. Each appearance requests the banner again and rebuilds
 * `choice_` from the shared site-list cache, asking for QN_APP_PROJECT_LIST only while the cache
 * is empty. The table's two rows show `cellDetailMArray_`, which is what a booking records in the
 * cache. Confirm and the lease buttons record the site, set the station product type and push the
 * next screen.
 */
#include "sites/HomePageViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/cache/StationProductType.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/shell/MenuButton.h"
#include "core/shell/ScreenNames.h"
#include "core/util/QNColor.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/TwoToneLabel.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/BannerImages.h"
#include "sites/BookOfficeViewController.h"
#include "sites/BookTourViewController.h"
#include "ui/ControllerRegistry.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Utf8.h"
#include "ui/WeakCallback.h"

namespace {

// Reuse identifier of the city and site rows.
constexpr const char* kHeaderCell = "HeaderCell";

// A price label of the bottom picture: its first five characters (the price) in the theme
// colour, the rest white.
std::shared_ptr<TwoToneLabel> priceLabel(ui::Rect frame, const std::string& text) {
    auto label = TwoToneLabel::create(frame);
    label->setTextAlignment(ui::TextAlignment::Center);
    // Splits by UTF-8 characters, not bytes: the theme colour gets the currency sign, three digits
    // and the space of the first price, the sign and four digits of the second, and the rest stays
    // white.
    label->setParts(
        {ui::Utf8::substring(text, 0, 5), ui::Font::system(18), QNColor::labelTextColor()},
        {ui::Utf8::substring(text, 5, std::string::npos), ui::Font::system(18),
         ui::Color::white()});
    return label;
}

}  // namespace

// The banner view is made here only; prepareCityAndProjectList requests banner data only once it
// exists.
void HomePageViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    MenuButton::addMenuButton(*this);
    MenuButton::addScanButton(*this);
    ::NavigationBar::setTitleViewWithImage(*this, ui::Image::named("img_logo"));

    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    // Layout from the screen height: banner = height / 3 - 64, panel = height - 2 × banner - 114.
    // For 568 that gives about 125 and 203, so the bottom picture, banner tall from banner +
    // panel, ends at 454, exactly where the 50-point buttons at height - 114 begin; this holds for
    // any height.
    double banner = height / 3 - 64;
    double panel = height - 2 * banner - 64 - 50;

    topBannerView_ = ImageRollingCycleView::create({0, 0, width, banner});
    topBannerView_->setName("topBannerView");
    view()->addSubview(topBannerView_);
    buildBookingPanel(banner, panel);
    buildBottom(banner, panel);
}

void HomePageViewController::buildBookingPanel(double banner, double panel) {
    double width = ui::Screen::main().width();
    // Tab titles in tab order; the first also titles the confirm button, and changeBookType
    // retitles it by tab index.
    bookTypeTitleArray_ = {Language::text("bookoffice.tempoffice.title", "Book Temp Office"),
                           Language::text("meetingroom.title"),
                           Language::text("homepage.button.booktour.title")};
    changeBookTypeView_ = std::make_shared<ui::View>(ui::Rect(0, banner, width, panel));
    view()->addSubview(changeBookTypeView_);

    // The tab background is 6 points taller than the tabs.
    auto background = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, panel / 6 + 6));
    background->setImage(ui::Image::named("tab_background"));
    changeBookTypeView_->addSubview(background);
    // Three tabs of a third of the width each, tagged kFirstTabTag + index; changeBookType turns
    // the tag back into the tab index.
    for (int i = 0; i < 3; ++i) {
        auto tab = std::make_shared<ui::Button>(ui::Rect(i * width / 3, 0, width / 3, panel / 6));
        tab->setTag(kFirstTabTag + i);
        tab->titleLabel()->setFont(ui::Font::bold(14));
        tab->setTitle(bookTypeTitleArray_[size_t(i)]);
        tab->setTitleColor(ui::Color::gray(0.5));
        // Only the disabled state takes the button colour, so the selected tab stands out.
        tab->setTitleColor(QNColor::buttonColor(), ui::ControlState::Disabled);
        tab->addAction(ui::ControlEvent::TouchUpInside,
                       ui::weakCallback(this, &HomePageViewController::changeBookType));
        changeBookTypeView_->addSubview(tab);
        // The selected tab is the disabled one.
        if (i == 0) tab->setEnabled(false);
    }

    // The table sits under the tabs with 10 points of margin. For a 203-point panel: tabs about
    // 34, table about 149, footer 149 - 80 = 69 with the 40-point button at y about 15.
    double tableHeight = panel - panel / 6 - 20;
    dropBoxTable_ =
        std::make_shared<ui::TableView>(ui::Rect(10, panel / 6 + 10, width - 20, tableHeight));
    dropBoxTable_->setName("dropBoxTable");
    dropBoxTable_->setCornerRadius(5);
    dropBoxTable_->setBorder(1, QNColor::borderColor());
    dropBoxTable_->setClipsToBounds(true);
    dropBoxTable_->setShowsVerticalScrollIndicator(false);
    dropBoxTable_->setShowsHorizontalScrollIndicator(false);
    dropBoxTable_->setBounces(false);
    dropBoxTable_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    dropBoxTable_->setDataSource(this);
    dropBoxTable_->setDelegate(this);
    cellTitleTextArray_ = {Language::text("homepage.choosecity.title"),
                           Language::text("homepage.choosestore.title")};
    // Both rows start empty until a site list loads; numberOfRows counts the titles, so there are
    // two rows.
    cellDetailMArray_ = {"", ""};

    double footerHeight = tableHeight - 2 * kRowHeight;
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, footerHeight));
    footer->setBackgroundColor(ui::Color::white());
    confrimBookButton_ = std::make_shared<ui::Button>(
        ui::Rect(width / 8, (footerHeight - 40) / 2, width * 3 / 4, 40));
    confrimBookButton_->setName("confrimBookButton");
    confrimBookButton_->setCornerRadius(1);
    confrimBookButton_->setBackgroundImage(ui::Image::named("btn_confirlm"));
    confrimBookButton_->setTitleColor(ui::Color::white());
    confrimBookButton_->setTitle(bookTypeTitleArray_[0]);
    confrimBookButton_->addAction(
        ui::ControlEvent::TouchUpInside,
        ui::weakCallback(this, &HomePageViewController::selectedConfrimBookButton));
    footer->addSubview(confrimBookButton_);
    dropBoxTable_->setTableFooterView(footer);
    changeBookTypeView_->addSubview(dropBoxTable_);
}

void HomePageViewController::buildBottom(double banner, double panel) {
    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    // The picture fills the last banner-tall band above the buttons; each price label takes the
    // bottom 30 points of one half.
    auto picture = std::make_shared<ui::ImageView>(ui::Rect(0, banner + panel, width, banner));
    picture->setImage(ui::Image::named("image001"));
    view()->addSubview(picture);
    // Fixed texts: the gateway has no say in them.
    const char* prices[] = {"¥988 起/月", "¥1188 起/月"};
    for (int i = 0; i < 2; ++i) {
        picture->addSubview(priceLabel({i * width / 2, banner - 30, width / 2, 30}, prices[i]));
    }
    const std::pair<const char*, const char*> titles[] = {
        {"bookoffice.openstation.title", "Book Open Station"},
        {"bookoffice.room.title", "Book Office Room"}};
    // The tags kOpenStationTag and the one after it tell bookLongTimeOffice which lease was asked
    // for; the first button is filled, the second white.
    for (int i = 0; i < 2; ++i) {
        auto button =
            std::make_shared<ui::Button>(ui::Rect(i * width / 2, height - 114, width / 2, 50));
        button->setTag(kOpenStationTag + i);
        button->titleLabel()->setFont(ui::Font::system(15));
        button->setBackgroundColor(i == 0 ? QNColor::buttonColor() : ui::Color::white());
        button->setTitleColor(i == 0 ? ui::Color::white() : ui::Color::black());
        button->setTitle(Language::text(titles[i].first, titles[i].second));
        button->addAction(ui::ControlEvent::TouchUpInside,
                          ui::weakCallback(this, &HomePageViewController::bookLongTimeOffice));
        view()->addSubview(button);
    }
}

// Runs on every appearance, so returning to the home screen requests the banner again and rebuilds
// the choice from the cache each time.
void HomePageViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    prepareCityAndProjectList();
}

// When the cache holds no list, resetChoice returns false and the rows are filled later by
// didAnswerProjectList.
void HomePageViewController::prepareCityAndProjectList() {
    if (topBannerView_) requestTopBannerData();
    // The cache asks the gateway (through this screen) only while it holds no site list.
    if (!resetChoice(ui::weakCallback(this, &HomePageViewController::requestCityAndProjectList))) {
        return;
    }
    showFirstCityAndSite();
}

bool HomePageViewController::resetChoice(const std::function<void()>& ifEmpty) {
    // A picker still open lists the choice being dropped: its OK must not reach the new one.
    if (myPickerView_) myPickerView_->hiddenCustomPickerView();
    // The old choice is replaced whole before loading, so nothing of it survives a reload.
    choice_ = SiteChoice();
    return choice_.load(ifEmpty);
}

// Moves the choice to its first city, then copies its city and site into the two rows.
void HomePageViewController::showFirstCityAndSite() {
    choice_.showFirstCity();
    showChoice();
}

void HomePageViewController::showChoice() {
    setCellDetailLabelWithCellRow(0, choice_.city());
    setCellDetailLabelWithCellRow(1, choice_.site());
}

// The value is stored even without a table or visible cell, so cellForRow draws it later and
// recordChosenSite reads it; only rows 0 and 1 exist.
void HomePageViewController::setCellDetailLabelWithCellRow(int row, const std::string& text) {
    if (row < 0 || row > 1) return;
    cellDetailMArray_[size_t(row)] = text;
    if (!dropBoxTable_) return;
    auto cell = std::dynamic_pointer_cast<ConferenceHeaderTableCell>(
        dropBoxTable_->cellForRowAtIndexPath({0, row}));
    if (cell) cell->cellDetailLabel->setText(text);
}

// Both the answer and the failure go to weak callbacks.
void HomePageViewController::requestTopBannerData() {
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_TOP_IMG", nlohmann::json::object(),
        ui::weakCallback(this, &HomePageViewController::didAnswerBanner),
        ui::weakCallback(this, &HomePageViewController::didFailBanner));
}

void HomePageViewController::didAnswerBanner(const RequestOperation&,
                                             QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    if (answer.isEmpty()) return;
    // A refused status empties the carousel rather than keeping old images; an empty answer
    // changes nothing.
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(
            answer, ResponseHelper::StatusCase::EitherCase)) {
        topBannerView_->loadCycleViewWithImagesUrls({});
        foundation::log("QN_APP_TOP_IMG ERROR == {}", answer.codeText());
        return;
    }
    // Results of another kind leave the banner as it is.
    if (const nlohmann::json* rows = ResponseHelper::getResultList(answer)) {
        // BannerImages turns the result rows into the image URL list.
        topBannerView_->loadCycleViewWithImagesUrls(BannerImages::urls(*rows));
    }
}

void HomePageViewController::didFailBanner(const RequestOperation*,
                                           const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    // A failed request also empties the carousel.
    topBannerView_->loadCycleViewWithImagesUrls({});
}

// A failure is only logged; the rows stay empty until a later appearance finds the cache empty and
// asks again.
void HomePageViewController::requestCityAndProjectList() {
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_PROJECT_LIST", nlohmann::json::object(),
        ui::weakCallback(this, &HomePageViewController::didAnswerProjectList),
        logOnlyFailure("Request Error :"));
}

// Only a non-empty list reaches the cache; the choice is then rebuilt with no callback for an
// empty cache.
void HomePageViewController::didAnswerProjectList(const RequestOperation&,
                                                  QNRequestManager::Answer answer) {
    foundation::log("responseObject === {}", answer.logText());
    if (answer.isEmpty()) return;
    if (!ResponseHelper::isResponseStatusYesForNotShowErrorMessage(
            answer, ResponseHelper::StatusCase::EitherCase)) {
        foundation::log("ERROR QN_APP_PROJECT_LIST:{}", answer.codeText());
        return;
    }
    const nlohmann::json* rows = ResponseHelper::getResultList(answer);
    if (!rows || rows->empty()) {
        foundation::log("HomePage SERVICE_PROJECT_LIST Results is Null");
        return;
    }
    // Rebuilds the shared cache's city list from the rows.
    ProjectListData::shareInstance().getCityListWithResponseResults(*rows);
    if (resetChoice()) showFirstCityAndSite();
}

int HomePageViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(cellTitleTextArray_.size());
}

double HomePageViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> HomePageViewController::cellForRow(ui::TableView& table,
                                                                      ui::IndexPath path) {
    auto cell =
        table.dequeueReusableCell(kHeaderCell, [&] { return ConferenceHeaderTableCell::load(); });
    cell->cellTitleLabel->setText(cellTitleTextArray_[size_t(path.row)]);
    cell->cellDetailLabel->setText(cellDetailMArray_[size_t(path.row)]);
    return cell;
}

void HomePageViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
    table.deselectRow(path, true);
    // The picker is created on the first row tap and kept; row 0 lists the cities, row 1 the sites
    // of the current choice.
    if (!myPickerView_) {
        double width = ui::Screen::main().width();
        double height = ui::Screen::main().height();
        myPickerView_ = CustomPickerView::create({0, height - 64, width, height * 3 / 5});
        myPickerView_->setName("myPickerView");
        view()->addSubview(myPickerView_);
    }
    // The OK applies a row of the list shown here, whatever the rows show by then.
    auto offer = path.row == 0 ? choice_.cityOffer() : choice_.siteOffer();
    myPickerView_->setPickerViewDataItemsAfterSelectOKButtonBlock(
        offer.names, ui::weakCallback(this, &HomePageViewController::didPick, offer));
}

void HomePageViewController::didPick(const SiteChoice::Offer& shown, int row) {
    // Both rows are redrawn from the choice after an accepted pick; a refused one changes no row.
    if (choice_.pick(shown, size_t(row))) showChoice();
}

void HomePageViewController::changeBookType(ui::Control& sender) {
    // A tap on the selected tab does nothing. The previous tab is found by its tag and enabled
    // again, the tapped one disabled as the new selection. Tab index i becomes book type
    // TempOfficeTab + i, so the tab order must match the order of those book types.
    if (sender.tag() == nowSelectedButtonTag_) return;
    if (auto previous = std::dynamic_pointer_cast<ui::Button>(
            changeBookTypeView_->viewWithTag(nowSelectedButtonTag_))) {
        previous->setEnabled(true);
    }
    sender.setEnabled(false);
    nowSelectedButtonTag_ = sender.tag();
    size_t index = size_t(sender.tag() - kFirstTabTag);
    if (index < bookTypeTitleArray_.size())
        confrimBookButton_->setTitle(bookTypeTitleArray_[index]);
    nowBookType_ = static_cast<int>(index) + TempOfficeTab;
}

bool HomePageViewController::recordChosenSite() {
    // A city without sites shows an empty site: there is nothing to book there either.
    if (choice_.cities().empty() || cellDetailMArray_[1].empty()) {
        MessageAlert::show(kNoDataMessage);
        return false;
    }
    // Records the names the rows show; the visit form reads them back as the home page's
    // selection.
    auto& cache = ProjectListData::shareInstance();
    cache.setNowHomePageSelectedCityName(cellDetailMArray_[0]);
    cache.setNowHomePageSelectedProjectName(cellDetailMArray_[1]);
    return true;
}

void HomePageViewController::push(std::shared_ptr<ui::ViewController> screen) {
    // Without a navigation controller nothing is pushed.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void HomePageViewController::selectedConfrimBookButton() {
    // A failed site check stops before anything is set or pushed; otherwise the product type goes
    // into the shared booking data before the push, for the next screen to read.
    if (!recordChosenSite()) return;
    auto& booking = BookStationShareData::shareInstance();
    switch (nowBookType_) {
        case TempOfficeTab:
            booking.setStationProductType(TempOffice);
            push(std::make_shared<BookOfficeViewController>());
            return;
        case MeetingRoomTab:
            booking.setStationProductType(MeetingRoom);
            // The meeting-room search belongs to meetings, which registers it by class name.
            push(ui::ControllerRegistry::shared().make(ScreenNames::kMeetingRoom));
            return;
        case SiteVisitTab:
            // The visit keeps whatever product type the last booking left.
            if (!MenuButton::checkIsLogin(*this)) return;
            push(std::make_shared<BookTourViewController>());
            return;
        // Any other book type pushes nothing.
        default:
            return;
    }
}

void HomePageViewController::bookLongTimeOffice(ui::Control& sender) {
    if (!recordChosenSite()) return;
    // The open-station tag selects OpenStation and any other sender OfficeRoom; both open the same
    // office form.
    BookStationShareData::shareInstance().setStationProductType(
        sender.tag() == kOpenStationTag ? OpenStation : OfficeRoom);
    push(std::make_shared<BookOfficeViewController>());
}
