/*
 * Builds the JSON record of one order for the member order services, joining the order with its
 * current bill, its booker, its site and, for meetings, its room. The order's status and whether
 * it can still be cancelled depend on the now passed in, and amounts appear as two-place texts.
 */
#include "OrderRecord.h"

namespace gateway {

namespace {

using nlohmann::json;

json orderPicture(const Order& order, const World& world) {
    // A meeting shows its room's first picture; a room without pictures, or one that is no longer
    // found, falls back to the site's picture and then to null.
    if (order.meeting) {
        const MeetingRoom* room = world.commerce().room(order.conferenceId);
        if (room != nullptr && room->imgPaths && !room->imgPaths->empty()) {
            return room->imgPaths->front();
        }
    }
    const Site* site = world.site(order.siteId);
    return site != nullptr && site->imgPath ? json(*site->imgPath) : json(nullptr);
}

// What the member must pay next of an order paid month by month; empty for the others.
std::string instalmentInfo(const Order& order, const Commerce& commerce) {
    if (!order.instalments) return {};
    // Only the current bill counts, and only while it is open; the text gives that bill's
    // instalment number, the number of bills, its amount and its due date.
    const Bill& bill = commerce.currentBill(order);
    if (bill.state != BillState::Open) return {};
    return "第" + std::to_string(bill.instalment) + "期/共" + std::to_string(order.billIds.size()) +
           "期，本期应付￥" + money::format(bill.amount) + "，请于" + bill.due.format() + "前支付";
}

}  // namespace

std::string orderName(const World& world, const std::string& siteId) {
    const Site* site = world.site(siteId);
    // An unknown site gives an empty name rather than a bare point.
    return site == nullptr ? std::string() : site->name + "." + site->location;
}

json orderRecord(const Order& order, const World& world, LocalMinute now) {
    const Commerce& commerce = world.commerce();
    // The current bill fills bill_id and bill_amount, while order_amount is the total of the whole
    // order.
    const Bill& bill = commerce.currentBill(order);
    const Booker& booker = order.booker;
    const Site* site = world.site(order.siteId);
    // An invoice shows only when it was asked for with a type other than "NONE"; the record then
    // gives the customer as the invoice name.
    bool invoice = booker.invoice && booker.invoiceType != "NONE";
    // For a company the customer is the company name and the contacts the person's name, while for
    // a person the customer is the name and the identity type and number fill the certificate
    // fields; installment_info is empty unless the order pays by instalments.
    return {
        {"order_header_id", order.headerId},
        {"bill_id", bill.id},
        {"order_status", wireName(commerce.status(order, now))},
        {"is_cancel", commerce.cancellable(order, now) ? "Y" : "N"},
        {"order_name", orderName(world, order.siteId)},
        {"order_number", order.number},
        {"order_amount", money::format(order.total())},
        {"bill_amount", money::format(bill.amount)},
        {"installment_info", instalmentInfo(order, commerce)},
        {"order_people", order.people},
        {"lease_start_time", formatLocalMinute(order.start)},
        // A lease ends with its last day; a meeting at the minute it ends.
        {"lease_end_time", formatLocalMinute(order.meeting ? order.end : order.end - 1)},
        {"order_img", orderPicture(order, world)},
        {"invoice", invoice ? booker.customer : ""},
        {"cancel_time", order.cancelled ? formatLocalMinute(*order.cancelled) : ""},
        {"company_name", booker.company ? booker.customer : ""},
        {"business_license_num", booker.company ? booker.identityNo : ""},
        {"name", booker.company ? booker.contacts : booker.customer},
        {"phone", booker.phone},
        {"certificate_type", booker.company ? "" : booker.identityType},
        {"id_card", booker.company ? "" : booker.identityNo},
        {"email", booker.email},
        {"order_category", order.meeting ? "MEETING_ROOM" : "HOUSE_OR_STATION"},
        {"temp", order.byDay ? "Y" : "N"},
        {"project_id", order.siteId},
        {"project_name", site == nullptr ? "" : site->name},
        {"payment_period_type", order.instalments ? "INSTALLMENT" : "ALL"},
        {"payment_period_number", static_cast<int>(order.billIds.size())},
    };
}

}  // namespace gateway
