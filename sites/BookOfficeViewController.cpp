/*
 * A booking form with four table rows for city, site, start date and lease length, a picture panel
 * for the chosen site, two pickers, and a Next button. The text each row shows lives in
 * cellDetailMArray_, indexed by the row constants. Every change goes through
 * setCellDetailLabelWithCellRow, which also refreshes the derived checkout date and the visible
 * cell. viewDidLoad builds the views, loads the city and site choice, and sends three gateway
 * requests whose answers fill shared caches and the date picker's range. Next turns the rows into
 * search parameters through WorkplaceSearch and pushes the office list.
 */
#include "sites/BookOfficeViewController.h"

#include "core/alerts/DataErrorAlert.h"
#include "core/alerts/MessageAlert.h"
#include "core/cache/AppProductLargeAndSmallClass.h"
#include "core/cache/AppSetValue.h"
#include "core/cache/BookStationShareData.h"
#include "core/cache/ProjectListData.h"
#include "core/cache/StationProductType.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/util/DateFormatterFactory.h"
#include "core/util/QNColor.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "core/widgets/NavigationBar.h"
#include "core/widgets/PrimaryButton.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "sites/OfficeListViewController.h"
#include "sites/WorkplaceSearch.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"
#include "web/ImageDownloader.h"

namespace {

constexpr const char* kHeaderCell = "HeaderCell";
constexpr const char* kPlaceholder = "img-picture-1";

// A date the row may show: a "yyyy-MM-dd" text naming a day that exists.
std::optional<std::string> readableDate(const nlohmann::json& results, const char* key) {
    // A text the "yyyy-MM-dd" formatter cannot parse, such as one with month 13, counts as absent.
    auto text = foundation::Json::text(results, key);
    if (!text || !DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd").parse(*text)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

void BookOfficeViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    ::NavigationBar::setBackButtonTitle(*this, "");
    // The lease terms follow the product type in shared booking data; the title is set only for a
    // known type.
    terms_ = LeaseTerms::forType(BookStationShareData::shareInstance().stationProductType());
    if (terms_.known) setTitle(Language::text(terms_.titleKey, terms_.titleFallback));
    cellTitleTextArray_ = {Language::text("homepage.choosecity.title"),
                           Language::text("homepage.choosestore.title"), "预约日期", "租赁时间"};
    // The lease row starts at the first count the terms offer, and the other rows start empty.
    cellDetailMArray_ = {"", "", "", terms_.counts().front()};
    setUpTableAndSitePanel();
    // Runs before the pickers exist; the answers that use datePickerView_ come through request
    // callbacks.
    prepareCityAndProjectList();
    setUpBottomBar();

    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    myPickerView_ = CustomPickerView::create({0, height - 64, width, height * 3 / 5});
    myPickerView_->setName("myPickerView");
    view()->addSubview(myPickerView_);
    datePickerView_ = CustomDatePickerView::initCustomDatePickerViewWithDefaultFrame();
    datePickerView_->setName("datePickerView");
    view()->addSubview(datePickerView_);
}

void BookOfficeViewController::setUpTableAndSitePanel() {
    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    officeTableView_ =
        std::make_shared<ui::TableView>(ui::Rect(10, 10, width - 20, 4 * kRowHeight + 5));
    officeTableView_->setName("officeTableView");
    officeTableView_->setBorder(1, QNColor::borderColor());
    officeTableView_->setCornerRadius(5);
    officeTableView_->setClipsToBounds(true);
    officeTableView_->setShowsVerticalScrollIndicator(false);
    officeTableView_->setShowsHorizontalScrollIndicator(false);
    officeTableView_->setBounces(false);
    officeTableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    officeTableView_->setDataSource(this);
    officeTableView_->setDelegate(this);
    view()->addSubview(officeTableView_);

    // The panel starts at y 185 and ends above the bottom bar, using the same 64-point allowance
    // as the bar.
    double panelHeight = height - 185 - kBottomBarHeight - 64;
    auto panel = std::make_shared<ui::View>(ui::Rect(10, 185, width - 20, panelHeight));
    panel->setCornerRadius(5);
    panel->setBorder(1, QNColor::borderColor());
    view()->addSubview(panel);
    projectImageView_ =
        std::make_shared<ui::ImageView>(ui::Rect(0, 0, width - 20, panelHeight * 3 / 5));
    projectImageView_->setName("projectImageView");
    projectImageView_->setCornerRadius(5);
    projectImageView_->setClipsToBounds(true);
    projectImageView_->setImage(ui::Image::named(kPlaceholder));
    panel->addSubview(projectImageView_);
    projectCaptionLabel_ = std::make_shared<ui::Label>(ui::Rect(1, 1, width - 22, 30));
    projectCaptionLabel_->setName("projectCaptionLabel");
    projectCaptionLabel_->setBackgroundColor(ui::Color::gray(0, 0.7));
    projectCaptionLabel_->setCornerRadius(5);
    projectCaptionLabel_->setClipsToBounds(true);
    projectCaptionLabel_->setTextColor(ui::Color::white());
    projectCaptionLabel_->setFont(ui::Font::system(12));
    projectImageView_->addSubview(projectCaptionLabel_);
}

void BookOfficeViewController::setUpBottomBar() {
    double width = ui::Screen::main().width();
    double height = ui::Screen::main().height();
    auto bar = std::make_shared<ui::View>(
        ui::Rect(0, height - 64 - kBottomBarHeight, width, kBottomBarHeight));
    bar->setBackgroundColor(ui::Color::white());
    // The button is scaled from 280 of 320 and centred: a 375-wide screen gives 328.125 wide at x
    // 23.4375.
    double buttonWidth = width * 280 / 320;
    auto next = PrimaryButton::make(ui::Rect((width - buttonWidth) / 2, 2, buttonWidth, 44),
                                    Language::text("bottombutton.next.title", "Next"));
    next->setName("nextButton");
    next->addAction(ui::ControlEvent::TouchUpInside,
                    ui::weakCallback(this, &BookOfficeViewController::selectNextButton));
    bar->addSubview(next);
    view()->addSubview(bar);
}

void BookOfficeViewController::prepareCityAndProjectList() {
    // If load returns false, no request is sent and no row is filled; the callback passed to it
    // leads to showDataError.
    if (!choice_.load(ui::weakCallback(this, &BookOfficeViewController::showDataError))) return;
    for (Service service : {BookTimeScope, ProductLargeClass, PriceTypes}) {
        // Each request gets its own HUD, hidden by that request's answer or failure. The null
        // parameters become an empty object.
        requestBookOfficeViewDataByRequestService(service, nullptr, ui::ProgressHUD::show(view()));
    }
    auto& cache = ProjectListData::shareInstance();
    // A city or site name missing from the cache is passed as empty text.
    choice_.show(cache.nowHomePageSelectedCityName().value_or(""),
                 cache.nowHomePageSelectedProjectName().value_or(""));
    setCellDetailLabelWithCellRow(CityRow, choice_.city());
    setCellDetailLabelWithCellRow(SiteRow, choice_.site());
    projectImagePathsDictionary_ = cache.getProjectImageUrlDic();
    setProjectImageViewWithProjectName(choice_.site());
}

void BookOfficeViewController::showDataError() {
    DataErrorAlert::show(ui::weakCallback(this, &BookOfficeViewController::popForm));
}

void BookOfficeViewController::popForm() {
    auto navigation = navigationController();
    if (navigation && navigation->topViewController().get() == this) {
        navigation->popViewController(true);
    }
}

void BookOfficeViewController::requestBookOfficeViewDataByRequestService(
    Service service, const nlohmann::json& parameters, std::shared_ptr<ui::ProgressHUD> overlay) {
    std::string code;
    // The given parameters reach only the two product-class services, because the others replace
    // the body.
    nlohmann::json body = parameters.is_object() ? parameters : nlohmann::json::object();
    switch (service) {
        case BookTimeScope:
            code = "QN_APP_BOOKTIME_SCOPE";
            body = {{"booktime_type", "BOOK_RANGE_ROOM_STATION"}};
            break;
        case ProductLargeClass:
            code = "QN_APP_PRODUCT_LARGE_CLASS";
            break;
        case PriceTypes:
            code = "QN_APP_SET_VALUE";
            body = {{"dic_kind", "PRICE_TYPE"}};
            break;
        case ProductSmallClass:
            code = "QN_APP_PRODUCT_SMALL_CLASS";
            break;
    }
    QNRequestManager::sharedManager().POSTOpenSrv(
        code, body, ui::weakCallback(this, &BookOfficeViewController::didAnswer, service, overlay),
        ui::weakCallback(this, &BookOfficeViewController::didFail, overlay));
}

void BookOfficeViewController::didAnswer(Service service,
                                         const std::shared_ptr<ui::ProgressHUD>& overlay,
                                         const RequestOperation&, QNRequestManager::Answer answer) {
    // Hidden before the status check, so a refused answer clears the HUD too.
    if (overlay) overlay->hide(false);
    foundation::log("responseObject === {}", answer.logText());
    if (!ResponseHelper::isResponseStatusYes(answer)) {
        foundation::log("ERROR :{}", answer.codeText());
        return;
    }
    // May be null; only the product-class and price-type cases read it.
    const nlohmann::json* list = ResponseHelper::getResultList(answer);
    switch (service) {
        case BookTimeScope: {
            const nlohmann::json* range = ResponseHelper::getResultDict(answer);
            if (!range) return;
            // A range without a readable first day leaves the date row empty: Next then asks
            // for a date instead of sending one that is none.
            auto first = readableDate(*range, "start_date");
            if (first) setCellDetailLabelWithCellRow(DateRow, *first);
            // Setting the lease row again recomputes its checkout date against the new start date.
            setCellDetailLabelWithCellRow(LeaseRow, cellDetailMArray_[LeaseRow]);
            // The end date may be absent, leaving only a lower bound.
            datePickerView_->setBookDatePickerMinimumDate(first, readableDate(*range, "end_date"));
            return;
        }
        case ProductLargeClass:
        case ProductSmallClass:
            if (list && !list->empty()) {
                AppProductLargeAndSmallClass::shareInstance().setShareDictionaryWithResult(*list);
            } else {
                foundation::log(service == ProductLargeClass
                                    ? "PRODUCT_LARGE_CLASS Results is empty"
                                    : "PRODUCT_SMALL_CLASS Results is empty");
            }
            return;
        case PriceTypes:
            if (list && !list->empty()) {
                AppSetValue::shareInstance().setShareDictionaryWithResult(*list,
                                                                          SetValueDicKindPriceType);
            } else {
                foundation::log("SET_VALUE Results is empty");
            }
            return;
    }
}

void BookOfficeViewController::didFail(const std::shared_ptr<ui::ProgressHUD>& overlay,
                                       const RequestOperation*, const foundation::Error& error) {
    foundation::log("Request Error :{}", error.describe());
    if (overlay) overlay->hide(false);
}

std::optional<std::string> BookOfficeViewController::getCheckoutDateStrWithBookTime(long count) {
    int type = BookStationShareData::shareInstance().stationProductType();
    if (type == OpenStation || type == OfficeRoom) {
        // Only these two product types store the lease length as months in the shared booking
        // data.
        BookStationShareData::shareInstance().setBookStationMonths(count);
    }
    // The checkout date is derived from the date row's text and the count, by the lease terms.
    return terms_.checkoutDate(cellDetailMArray_[DateRow], count);
}

std::string BookOfficeViewController::shownText(int row) const {
    // Other rows show their stored text; the lease row adds the checkout date derived from the
    // date row.
    if (row != LeaseRow) return cellDetailMArray_[size_t(row)];
    const std::string& count = cellDetailMArray_[LeaseRow];
    return terms_.shownText(
        count, terms_.checkoutDate(cellDetailMArray_[DateRow], WorkplaceSearch::countOf(count)));
}

void BookOfficeViewController::setCellDetailLabelWithCellRow(int row, const std::string& text) {
    // Rows outside CityRow through LeaseRow are ignored.
    if (row < CityRow || row > LeaseRow) return;
    cellDetailMArray_[size_t(row)] = text;
    // Called for its effect of storing the months; the date it returns is not used here.
    if (row == LeaseRow) getCheckoutDateStrWithBookTime(WorkplaceSearch::countOf(text));
    if (!officeTableView_) return;
    auto cell = std::dynamic_pointer_cast<ConferenceHeaderTableCell>(
        officeTableView_->cellForRowAtIndexPath({0, row}));
    // Without a matching cell, only the stored text changes, and cellForRow shows it when the row
    // is drawn.
    if (cell) cell->cellDetailLabel->setText(shownText(row));
}

void BookOfficeViewController::setProjectImageViewWithProjectName(const std::string& site) {
    // The caption changes even when the site has no picture.
    projectCaptionLabel_->setText("  " + site + "•项目概况");
    const auto* urls = projectImagePathsDictionary_.find(site);
    if (!urls || urls->empty()) {
        // A late picture of the site shown before must not land here.
        projectImageView_->setImageUrl("", ui::Image::named(kPlaceholder));
        return;
    }
    // Only the site's first picture URL is shown, with the placeholder until it arrives.
    web::ImageDownloader::shared().setImage(projectImageView_, urls->front(),
                                            ui::Image::named(kPlaceholder),
                                            [](const web::ImageLoadResult& result) {
                                                foundation::log("error = {} ", result.error);
                                                foundation::log("imageURL = {} ", result.url);
                                            });
}

int BookOfficeViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(cellTitleTextArray_.size());
}

double BookOfficeViewController::heightForRow(ui::TableView&, ui::IndexPath) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> BookOfficeViewController::cellForRow(ui::TableView& table,
                                                                        ui::IndexPath path) {
    auto cell =
        table.dequeueReusableCell(kHeaderCell, [&] { return ConferenceHeaderTableCell::load(); });
    cell->cellTitleLabel->setText(cellTitleTextArray_[size_t(path.row)]);
    cell->cellDetailLabel->setText(shownText(path.row));
    return cell;
}

void BookOfficeViewController::hiddenPickerViews() {
    if (myPickerView_) myPickerView_->hiddenCustomPickerView();
    if (datePickerView_) datePickerView_->hiddenDatePickerView();
}

void BookOfficeViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) {
    table.deselectRow(path, true);
    // Both pickers are hidden first, so a tap never leaves two shown at once.
    hiddenPickerViews();
    switch (path.row) {
        case CityRow: {
            auto offer = choice_.cityOffer();
            myPickerView_->setPickerViewDataItemsAfterSelectOKButtonBlock(
                offer.names, ui::weakCallback(this, &BookOfficeViewController::didPickCity, offer));
            return;
        }
        case SiteRow: {
            auto offer = choice_.siteOffer();
            myPickerView_->setPickerViewDataItemsAfterSelectOKButtonBlock(
                offer.names, ui::weakCallback(this, &BookOfficeViewController::didPickSite, offer));
            return;
        }
        case DateRow:
            datePickerView_->dispalyDatePickerViewAndSetAfterSelectDateBlock(
                ui::weakCallback(this, &BookOfficeViewController::didPickDate));
            return;
        case LeaseRow:
            myPickerView_->setPickerViewDataItemsAfterSelectOKButtonBlock(
                terms_.counts(), ui::weakCallback(this, &BookOfficeViewController::didPickCount));
            return;
        default:
            return;
    }
}

void BookOfficeViewController::didPickCity(const SiteChoice::Offer& shown, int row) {
    // A pick that choice_ refuses changes nothing.
    if (!choice_.pick(shown, size_t(row))) return;
    setCellDetailLabelWithCellRow(CityRow, choice_.city());
    setCellDetailLabelWithCellRow(SiteRow, choice_.site());
    // A new city may change the site, so both rows and the picture are refreshed.
    setProjectImageViewWithProjectName(choice_.site());
    // The next steps name the site chosen here.
    auto& cache = ProjectListData::shareInstance();
    cache.setNowHomePageSelectedCityName(choice_.city());
    cache.setNowHomePageSelectedProjectName(choice_.site());
}

void BookOfficeViewController::didPickSite(const SiteChoice::Offer& shown, int row) {
    if (!choice_.pick(shown, size_t(row))) return;
    setCellDetailLabelWithCellRow(SiteRow, choice_.site());
    setProjectImageViewWithProjectName(choice_.site());
    ProjectListData::shareInstance().setNowHomePageSelectedProjectName(choice_.site());
}

void BookOfficeViewController::didPickDate(const std::string& date) {
    setCellDetailLabelWithCellRow(DateRow, date);
    // The lease row is reset to its own count so its checkout date follows the new start date.
    setCellDetailLabelWithCellRow(LeaseRow, cellDetailMArray_[LeaseRow]);
}

void BookOfficeViewController::didPickCount(int row) {
    auto counts = terms_.counts();
    // Out-of-range rows, and choosing the count already shown, are ignored.
    if (row < 0 || size_t(row) >= counts.size() ||
        counts[size_t(row)] == cellDetailMArray_[LeaseRow]) {
        return;
    }
    setCellDetailLabelWithCellRow(LeaseRow, counts[size_t(row)]);
}

void BookOfficeViewController::selectNextButton() {
    hiddenPickerViews();
    // Stores the months in shared booking data before the search is built.
    getCheckoutDateStrWithBookTime(WorkplaceSearch::countOf(cellDetailMArray_[LeaseRow]));
    auto search = WorkplaceSearch::parameters({
        .checkinDate = cellDetailMArray_[DateRow],
        .count = cellDetailMArray_[LeaseRow],
        .projectId = choice_.projectId(),
        .productType = BookStationShareData::shareInstance().stationProductType(),
    });
    if (!search) {
        // An invalid form stays on screen, and the reason WorkplaceSearch gives is shown.
        MessageAlert::show(search.error().reason);
        return;
    }
    auto groups = std::make_shared<OfficeListViewController>();
    // The office list request starts before the screen is pushed.
    groups->requestOfficeListDataWithRequestParameters(*search);
    if (auto navigation = navigationController()) navigation->pushViewController(groups, true);
}
