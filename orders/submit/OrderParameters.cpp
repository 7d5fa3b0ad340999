/*
 * Builds the request body from the booking, snapshot, contact form, invoice choice and plan, all
 * held by reference. make starts from the dates and the temp flag, adds the fields of the variant,
 * then the fields both variants share.
 */
#include "orders/submit/OrderParameters.h"

#include "foundation/Json.h"
#include "foundation/Log.h"
#include "orders/submit/WorkbenchProductRow.h"

namespace {

// The value as the gateway gave it, "" when there is none.
nlohmann::json asGiven(const std::vector<nlohmann::json>& rows, const char* key) {
    // With no rows, or a first row without the key, the value is "" rather than null; a value that
    // is present keeps its JSON type.
    if (rows.empty()) return "";
    const nlohmann::json* value = foundation::Json::member(rows.front(), key);
    return value ? *value : nlohmann::json("");
}

}  // namespace

nlohmann::json OrderParameters::workbenchId() const {
    // A meeting room sends the first row's conference_id as given. Other orders join product ids:
    // rows with "12", none and "15" give "12,15", and the row without an id is logged and skipped.
    if (snapshot.isMeetingRoom()) return asGiven(booking.orderRows, "conference_id");
    std::string ids;
    for (const auto& row : booking.orderRows) {
        auto id = WorkbenchProductRow(row).productId();
        if (!id) {
            foundation::log(
                "makeRqeuestParametersIsForContractAgreement: a row without product_id");
            continue;
        }
        if (!ids.empty()) ids += ",";
        ids += *id;
    }
    return ids;
}

nlohmann::json OrderParameters::make(Variant variant) const {
    bool contract = variant == Variant::Contract;
    nlohmann::json parameters = {
        {"checkin_date", booking.checkDateDictionary.checkinDate},
        {"checkout_date", booking.checkDateDictionary.checkoutDate},
        {"temp", snapshot.isTemporary() ? "Y" : "N"},
    };
    if (contract) {
        parameters["project_id"] = asGiven(booking.orderRows, "project_id");
        parameters["user_id"] = userInfo ? foundation::Json::labelText(*userInfo, "user_id") : "";
        parameters["order_amount"] = amountShown;
    } else {
        // Installments send the month count as text, such as "6"; a single payment sends "1".
        parameters["payment_period_number"] =
            plan.isInstallments() ? std::to_string(plan.months()) : "1";
    }
    parameters["order_category"] = snapshot.isMeetingRoom() ? "MEETING_ROOM" : "HOUSE_OR_STATION";
    parameters["workbench_id"] = workbenchId();
    bool person = contact.nowIsPersonalInfo();
    parameters["customer"] = contact.value(OrderContactForm::kNameRow);
    parameters["identity_type"] = contact.identityTypeCode();
    parameters["identity_no"] = contact.value(OrderContactForm::kIdentityNumberRow);
    // A person sends row 4 as the identity period and an empty contact; a company sends the
    // reverse, so only one of the two fields is filled.
    parameters["identity_period"] =
        person ? contact.value(OrderContactForm::kPeriodOrContactRow) : "";
    parameters["company_contacts"] =
        person ? "" : contact.value(OrderContactForm::kPeriodOrContactRow);
    parameters["phone"] = contact.value(OrderContactForm::kPhoneRow);
    parameters["email"] = contact.value(OrderContactForm::kEmailRow);
    parameters["invoice"] = invoice.invoiceFlag();
    parameters["invoice_type"] = invoice.invoiceTypeSent();
    parameters["payment_period_type"] = plan.isInstallments() ? "INSTALLMENT" : "ALL";
    return parameters;
}
