/*
 * Builds and fills the rows of the order detail page. Each constructor lays out fixed frames
 * against the screen width, draws hairlines between sections and a grey band at the bottom, and
 * keeps only the labels whose text changes. Each setDataWithDictionary only sets texts, so an
 * empty record leaves blank rows. Values come from the record through MemberOrderRecord. The
 * status text and the identity document type come from dictionary rows supplied by the caller.
 */
#include "orders/lists/OrderDetailRows.h"

#include "core/language/Language.h"
#include "core/util/QNColor.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/lists/MemberOrderRecord.h"
#include "orders/lists/OrderDetailRowViews.h"
#include "ui/Screen.h"

using OrderDetailRowViews::label;

namespace {

double screenWidth() {
    return ui::Screen::main().width();
}

}  // namespace

MyQNOrderDetailHeadTableViewCell::MyQNOrderDetailHeadTableViewCell() {
    OrderDetailRowViews::prepare(*this, kHeight);
    double w = screenWidth();
    auto& content = *contentView();
    payStateLable = label(content, {20, 5, 100, 30}, 17, "payStateLable");
    payStateLable->setAdjustsFontSizeToFitWidth(true);
    payStateLable->setTextColor(QNColor::deepOrangeColor());
    // The caption and the order number are both right-aligned and both end at w - 10. With w 375,
    // the caption spans 265 to 365 and the number spans 215 to 365.
    auto caption = label(content, {w - 110, 0, 100, 20}, 12, "", Language::text("order.bookid"));
    caption->setTextAlignment(ui::TextAlignment::Right);
    orderNumberLable = label(content, {w - 160, 20, 150, 20}, 12, "orderNumberLable");
    orderNumberLable->setTextAlignment(ui::TextAlignment::Right);
    OrderDetailRowViews::hairline(content, {0, 40, w, 0.5});
    placeLable = label(content, {20, 60.5, w - 50, 30}, 14, "placeLable");
    auto startCaption = label(content, {20, 90.5, 30, 20}, 12, "", "入驻");
    startCaption->setTextAlignment(ui::TextAlignment::Center);
    // The start time is w / 2 - 60 wide from x 60; with w 375 it spans 60 to 247.5. The end
    // caption and end label are placed from the maxX of the views before them, so they follow
    // wherever the start label ends.
    startLable = label(content, {60, 90.5, w / 2 - 60, 20}, 12, "startLable");
    startLable->setTextAlignment(ui::TextAlignment::Center);
    startLable->setTextColor(QNColor::deepOrangeColor());
    auto endCaption =
        label(content, {startLable->frame().maxX() + 20, 90.5, 30, 20}, 12, "", "离场");
    endCaption->setTextAlignment(ui::TextAlignment::Center);
    endLable =
        label(content, {endCaption->frame().maxX() + 10, 90.5, w / 2 - 60, 20}, 12, "endLable");
    endLable->setTextAlignment(ui::TextAlignment::Center);
    endLable->setTextColor(QNColor::deepOrangeColor());
    OrderDetailRowViews::hairline(content, {0, 113.5, w, 0.5});
    // The band uses its default height of 10, so it spans 119 to 129 inside the 133-high row.
    OrderDetailRowViews::band(content, 119);
}

void MyQNOrderDetailHeadTableViewCell::setDataWithDictionary(const nlohmann::json& order,
                                                             const OrderStatusList& statuses) {
    // If the status list has no matching code, or its rows have not arrived yet, the label gets an
    // empty text.
    payStateLable->setText(statuses.statusText(order).value_or(""));
    orderNumberLable->setText(MemberOrderRecord::text(order, "order_number"));
    placeLable->setText(MemberOrderRecord::siteName(order).value_or(""));
    startLable->setText(MemberOrderRecord::text(order, "lease_start_time"));
    endLable->setText(MemberOrderRecord::text(order, "lease_end_time"));
}

MyQNOrderDetailMiddleTableViewCell::MyQNOrderDetailMiddleTableViewCell() {
    OrderDetailRowViews::prepare(*this, kHeight);
    double w = screenWidth();
    auto& content = *contentView();
    addressLable = label(content, {20, 15, w - 40, 25}, 14, "addressLable");
    addressLable->setAdjustsFontSizeToFitWidth(true);
    OrderDetailRowViews::hairline(content, {0, 55, w, 0.5});
    label(content, {20, 70.5, 60, 25}, 14, "", "合计");
    totalLable = label(content, {100, 70.5, w - 110, 25}, 14, "totalLable");
    totalLable->setTextColor(QNColor::deepOrangeColor());
    OrderDetailRowViews::band(content, 110.5);
}

void MyQNOrderDetailMiddleTableViewCell::setDataWithDictionary(const nlohmann::json& order) {
    addressLable->setText(MemberOrderRecord::text(order, "order_name"));
    // The total is "order_amount" formatted by MemberOrderRecord::yuanTwoPlaces.
    totalLable->setText(MemberOrderRecord::yuanTwoPlaces(order, "order_amount"));
}

MyQNOrderDetailFootTableViewCell::MyQNOrderDetailFootTableViewCell() {
    OrderDetailRowViews::prepare(*this, kHeight);
    double w = screenWidth();
    auto& content = *contentView();
    // Lays out one caption and value pair, each 55 high. The caption starts at x 20; the value
    // runs from valueX to the screen's right edge. The lambda captures content and w by reference,
    // so it can only be used inside this constructor.
    auto pair = [&](double y, double captionWidth, double valueX,
                    std::shared_ptr<ui::Label>& caption, std::shared_ptr<ui::Label>& value,
                    const char* name) {
        caption = label(content, {20, y, captionWidth, 55}, 14);
        caption->setAdjustsFontSizeToFitWidth(true);
        value = label(content, {valueX, y, w - valueX, 55}, 14, name);
        value->setTextColor(QNColor::deepOrangeColor());
    };
    // The four pairs are stacked at y 0, 55.5, 110.5 and 165.5, just below the hairlines drawn at
    // 55, 110 and 165. The lower two pairs use narrower captions (60) with their values starting
    // at x 100.
    pair(0, 100, 140, tipNameLable, nameLable, "nameLable");
    pair(55.5, 100, 140, tipTelephoneLable, telephoneLable, "telephoneLable");
    // The telephone and both document values shrink to fit their width; the name value does not.
    telephoneLable->setAdjustsFontSizeToFitWidth(true);
    pair(110.5, 60, 100, tipCertifTypeLable, certificateTypeLable, "certificateTypeLable");
    certificateTypeLable->setAdjustsFontSizeToFitWidth(true);
    pair(165.5, 60, 100, tipCertifNumLable, certifNumLable, "certifNumLable");
    certifNumLable->setAdjustsFontSizeToFitWidth(true);
    for (double y : {55.0, 110.0, 165.0}) OrderDetailRowViews::hairline(content, {0, y, w, 0.5});
    OrderDetailRowViews::band(content, 220.5);
}

void MyQNOrderDetailFootTableViewCell::setDataWithDictionary(const nlohmann::json& order,
                                                             const nlohmann::json& identityTypes) {
    // A present, non-empty "company_name" switches the row to the company layout. The same four
    // captions serve both layouts, so every fill sets all of them. For example, a record with a
    // "company_name" and a "name" shows the contact "name" under the third caption, 联系人.
    auto company = foundation::Json::text(order, "company_name");
    if (company && !company->empty()) {
        tipNameLable->setText("公司名称");
        tipTelephoneLable->setText("营业执照号码");
        tipCertifTypeLable->setText("联系人");
        tipCertifNumLable->setText("手机");
        nameLable->setText(*company);
        telephoneLable->setText(MemberOrderRecord::text(order, "business_license_num"));
        certificateTypeLable->setText(MemberOrderRecord::text(order, "name"));
        certifNumLable->setText(MemberOrderRecord::text(order, "phone"));
        // Returning here keeps the person's captions and the document lookup from overwriting the
        // company texts.
        return;
    }
    tipNameLable->setText("办公人员姓名");
    tipTelephoneLable->setText("办公人员电话");
    tipCertifTypeLable->setText("证件类型");
    tipCertifNumLable->setText("证件号码");
    nameLable->setText(MemberOrderRecord::text(order, "name"));
    telephoneLable->setText(MemberOrderRecord::text(order, "phone"));
    // The type starts as the raw code text. Every entry whose "dic_code" equals the code
    // overwrites it, so the last match wins, and with no match the code itself is shown. For
    // example, code "1" with the entry {"dic_code": "1", "dic_desc": "A"} shows "A". An entry
    // without "dic_code" never matches, because the code is present at this point.
    std::string type = MemberOrderRecord::text(order, "certificate_type");
    auto code = foundation::Json::text(order, "certificate_type");
    // A missing code, or identityTypes that is not an array, skips the lookup and leaves the raw
    // text.
    if (code && identityTypes.is_array()) {
        for (const auto& entry : identityTypes) {
            if (foundation::Json::text(entry, "dic_code") == code)
                type = foundation::Json::labelText(entry, "dic_desc");
        }
    }
    certificateTypeLable->setText(type);
    certifNumLable->setText(MemberOrderRecord::text(order, "id_card"));
}

MyQNOrderDetailCancelTableViewCell::MyQNOrderDetailCancelTableViewCell() {
    OrderDetailRowViews::prepare(*this, kHeight);
    double w = screenWidth();
    auto& content = *contentView();
    auto caption =
        label(content, {20, 15, 100, 25}, 14, "", Language::text("order.booking.cancel"));
    caption->setAdjustsFontSizeToFitWidth(true);
    cancelLable = label(content, {140, 15, w - 140, 25}, 14, "cancelLable");
    cancelLable->setTextColor(QNColor::deepOrangeColor());
    // The band spans 55 to 65, ending exactly at kHeight.
    OrderDetailRowViews::band(content, 55);
}

void MyQNOrderDetailCancelTableViewCell::setDataWithDictionary(const nlohmann::json& order) {
    cancelLable->setText(MemberOrderRecord::text(order, "cancel_time"));
}

MyQNUnpaidInvoiceTableViewCell::MyQNUnpaidInvoiceTableViewCell() {
    OrderDetailRowViews::prepare(*this, kHeight);
    double w = screenWidth();
    auto& content = *contentView();
    label(content, {20, 0, w - 20, 40}, 14, "", "发票");
    // Both invoice lines are drawn fully opaque and then recoloured to mid grey. They therefore
    // look solid, unlike the default 0.3-alpha black hairlines used in the other rows.
    auto line = OrderDetailRowViews::hairline(content, {0, 40, w, 0.5}, 1);
    line->setBackgroundColor(ui::Color::gray(0.5));
    // This caption keeps its fixed text; filling the row only changes its alpha.
    invoceLable = label(content, {20, 40, 100, 30}, 14, "invoceLable", "发票抬头");
    nameLable = label(content, {140, 40, w - 140, 30}, 14, "nameLable");
    nameLable->setTextColor(ui::Color::rgb(228, 82, 50));
    lineView2 = OrderDetailRowViews::hairline(content, {0, 70, w, 0.5}, 1);
    lineView2->setBackgroundColor(ui::Color::gray(0.5));
}

void MyQNUnpaidInvoiceTableViewCell::setDataWithDictionary(const nlohmann::json& order) {
    // No invoice asked for (an empty or missing title): only the caption shows.
    std::string invoice = MemberOrderRecord::text(order, "invoice");
    bool shown = !invoice.empty();
    // Alpha 0 hides the title caption, the title and the lower line. The "发票" caption and the
    // upper line always stay visible.
    invoceLable->setAlpha(shown ? 1 : 0);
    nameLable->setAlpha(shown ? 1 : 0);
    lineView2->setAlpha(shown ? 1 : 0);
    // The text is set even when it is empty, so filling the row again clears an earlier title.
    nameLable->setText(invoice);
}
