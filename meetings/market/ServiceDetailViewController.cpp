/*
 * Builds the vendor detail page. viewDidLoad makes a table of five one-row sections over a hidden
 * pay button, then posts the detail request, whose answer is checked only for its status. Every
 * cell, and the heights of the two text sections, come from myDict. Sections 1 to 3 get titled
 * 40-point headers and every section gets a 20-point white footer. Selecting the last row pushes
 * the web page with the record, and the pay button pushes the pay page.
 */
#include "meetings/market/ServiceDetailViewController.h"

#include "core/alerts/MessageAlert.h"
#include "core/gateway/LogOnlyFailure.h"
#include "core/gateway/ResponseHelper.h"
#include "core/util/ValueText.h"
#include "core/widgets/BgView.h"
#include "core/widgets/MyQNTableViewCell.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "meetings/market/ServiceDetailBussinessRelatedTableViewCell.h"
#include "meetings/market/ServiceDetailHeadTableViewCell.h"
#include "meetings/market/ServiceDetailIntroductionTableViewCell.h"
#include "meetings/market/ServiceDetailPayViewController.h"
#include "meetings/market/ServiceDetailPicsTableViewCell.h"
#include "meetings/market/ServiceDetailText.h"
#include "meetings/market/ServiceDetailWebViewController.h"
#include "meetings/market/ServiceVendorRecord.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

using foundation::Json;

namespace {

// Reuse identifier of the link row, the only row taken from the reuse queue; the other sections
// build a fresh cell on each call.
constexpr const char* kWebCell = "Cell";
constexpr double kWebRowHeight = 50;
constexpr double kFooterHeight = 20;
constexpr double kTitledHeaderHeight = 40;

}  // namespace

void ServiceDetailViewController::viewDidLoad() {
    // A white page whose back button shows the arrow alone.
    ParentController::viewDidLoad();
    setTitle(kTitle);

    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    // The table leaves 114 points below it, where addBottomView places the pay button.
    myTable = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - 114));
    myTable->setName("vendorDetail");
    myTable->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
    myTable->setShowsVerticalScrollIndicator(false);
    myTable->setDataSource(this);
    myTable->setDelegate(this);
    view()->addSubview(myTable);

    // Serves only as a template: viewForFooter copies its frame and colour, and the view itself is
    // never added to the table.
    footerView = std::make_shared<ui::View>(ui::Rect(0, 0, w, kFooterHeight));
    footerView->setBackgroundColor(ui::Color::white());

    // Must run after the table exists, because the button's position is read from the table's
    // frame.
    addBottomView();
    requesServiceDetailData();
}

void ServiceDetailViewController::addBottomView() {
    double w = ui::Screen::main().width();
    // On a 667-point-high screen the table ends at 553, so the button spans y 558 to 598 and
    // stands 40 in from each side.
    payButton = std::make_shared<ui::Button>(ui::Rect(40, myTable->frame().maxY() + 5, w - 80, 40),
                                             ui::ButtonType::Custom);
    payButton->setTitle("立即支付");
    payButton->setBackgroundImage(ui::Image::named("btn_confirm_icon_short"));
    payButton->setName("payButton");
    payButton->setHidden(true);
    payButton->addAction(ui::ControlEvent::TouchUpInside,
                         ui::weakCallback(this, &ServiceDetailViewController::payButtonAction));
    view()->addSubview(payButton);
}

void ServiceDetailViewController::payButtonAction() {
    auto page = std::make_shared<ServiceDetailPayViewController>();
    // Without a navigation controller the tap does nothing.
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void ServiceDetailViewController::requesServiceDetailData() {
    nlohmann::json parameters = nlohmann::json::object();
    // With no navigation_id in the record the request goes out with an empty object.
    if (const nlohmann::json* id = Json::member(myDict, "navigation_id")) {
        parameters["navigation_id"] = *id;
    }
    // A failed request is only logged; the page keeps showing the record it was given.
    QNRequestManager::sharedManager().POSTOpenSrv(
        "QN_APP_SERVICE_VENDOR_DETAIL", parameters,
        ui::weakCallback(this, &ServiceDetailViewController::didAnswerDetail),
        logOnlyFailure("error-----"));
}

void ServiceDetailViewController::didAnswerDetail(const RequestOperation&,
                                                  QNRequestManager::Answer answer) {
    // Only the status counts: the screen shows the record it was given.
    if (ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer)) return;
    // A refused status is logged with its code, then handed to showCode.
    foundation::log("ERROR :{}", answer.codeText());
    answer.showCode();
}

// --- The table ---

std::string ServiceDetailViewController::titleForHeader(ui::TableView&, int section) {
    // Sections 0 (the head) and 4 (the link row) fall to the default and get no title.
    switch (section) {
        case 1:
            return "商家介绍";
        case 2:
            return "业务相关";
        case 3:
            return "图片介绍";
        default:
            return "";
    }
}

double ServiceDetailViewController::heightForHeader(ui::TableView&, int section) {
    // Height 0 keeps the untitled head and link sections without a header band.
    return section >= 1 && section <= 3 ? kTitledHeaderHeight : 0;
}

double ServiceDetailViewController::heightForFooter(ui::TableView&, int) {
    return kFooterHeight;
}

std::shared_ptr<ui::View> ServiceDetailViewController::viewForFooter(ui::TableView&, int) {
    // A view sits in one place only: each section gets its own copy of the white footer.
    auto footer = std::make_shared<ui::View>(footerView->frame());
    footer->setBackgroundColor(footerView->backgroundColor());
    return footer;
}

double ServiceDetailViewController::heightForRow(ui::TableView&, ui::IndexPath at) {
    double w = ui::Screen::main().width();
    switch (at.section) {
        case 0:
            return ServiceDetailHeadTableViewCell::kRowHeight;
        case 1:
            // The text sections grow with their content, measured through ServiceDetailText, which
            // subtracts its own 25-point margin from this width.
            return ServiceDetailText::rowHeight(myDict,
                                                ServiceDetailIntroductionTableViewCell::kKey, w);
        case 2:
            return ServiceDetailText::rowHeight(
                myDict, ServiceDetailBussinessRelatedTableViewCell::kKey, w);
        case 3:
            return ServiceDetailPicsTableViewCell::kRowHeight;
        default:
            // The link section, and any section past it, takes the fixed 50-point row.
            return kWebRowHeight;
    }
}

std::shared_ptr<ui::TableViewCell> ServiceDetailViewController::cellForRow(ui::TableView& table,
                                                                           ui::IndexPath at) {
    // Turns off the selection highlight for the four content rows; the link row keeps its
    // highlight because it is the only row that reacts to a tap.
    auto plain = [](auto cell) {
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        return cell;
    };
    switch (at.section) {
        case 0: {
            auto cell = plain(std::make_shared<ServiceDetailHeadTableViewCell>());
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        case 1: {
            auto cell = plain(std::make_shared<ServiceDetailIntroductionTableViewCell>());
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        case 2: {
            auto cell = plain(std::make_shared<ServiceDetailBussinessRelatedTableViewCell>());
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        case 3: {
            auto cell = plain(std::make_shared<ServiceDetailPicsTableViewCell>());
            cell->setDataWithDictionary(myDict);
            return cell;
        }
        default:
            break;
    }
    // The rounded background is set up in the factory, once per made cell, while the font and link
    // text are set on every call so a reused cell shows this record.
    auto cell = table.dequeueReusableCell(kWebCell, [&] {
        auto made = std::make_shared<MyQNTableViewCell>(ui::TableViewCellStyle::Value1, kWebCell);
        BgView::addRoundCornerBgViewWithCellHeight(*made, kWebRowHeight);
        return made;
    });
    cell->contentLable->setFont(ui::Font::system(13));
    cell->contentLable->setText(ServiceVendorRecord::linkRowText(myDict));
    return cell;
}

void ServiceDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath at) {
    table.deselectRow(at, true);
    // Only the link row opens a page; taps on other rows are just deselected.
    if (at.section != kWebSection) return;
    auto page = std::make_shared<ServiceDetailWebViewController>();
    // The web page gets its own copy of the record before it is pushed, and reads its title and
    // address from it when it loads.
    page->myDict = myDict;
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}
