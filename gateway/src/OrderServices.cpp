/*
 * Registers the services for the lease contract, the quick order, the member's order lists and
 * details, and cancellation. Each handler reads the body through FieldReader and answers BadField
 * before it touches the world. contract and quickOrder follow the same path: readOrderRequest
 * fills an OrderRequest, priceOrder resolves it into a PricedOrder, and only then are terms or an
 * order built from the priced site, room or workplaces. The member handlers find orders through
 * ownOrder, so another member's order answers UnknownRecord just like a missing one.
 */
#include "OrderServices.h"

#include "ContractText.h"
#include "FieldReader.h"
#include "OrderRecord.h"
#include "OrderRequest.h"

namespace gateway {

namespace {

using nlohmann::json;

// Used when "page_size" is absent; kMaxPageSize is the largest size accepted.
constexpr int kDefaultPageSize = 10;
constexpr int kMaxPageSize = 100;

// Builds the contract terms from a request that has already been priced. The meeting case returns
// early with one place and times to the minute. The workplace case lists one place per product and
// uses whole dates.
ContractTerms termsOf(const World& world, const OrderRequest& request, const PricedOrder& priced) {
    ContractTerms terms;
    terms.meeting = request.meeting;
    terms.siteName = priced.site->name;
    terms.siteLocation = priced.site->location;
    terms.booker = request.booker;
    terms.identityLabel = codeText(world, "IDENTITY_TYPE", request.booker.identityType);
    // The invoice label is only filled when an invoice is asked for and its type is not "NONE".
    if (request.booker.invoice && request.booker.invoiceType != "NONE") {
        terms.invoiceLabel = codeText(world, "INVOICE_TYPE", request.booker.invoiceType);
    }
    terms.plan = priced.plan;
    // A meeting gives one place, the room name with its capacity, and a length in hours; the rent
    // is the room's pay amount.
    if (request.meeting) {
        const RoomQuote& room = priced.room;
        terms.places = {room.room->name + "（" + std::to_string(room.room->capacity) + "人）"};
        terms.from = formatLocalMinute(room.start);
        terms.to = formatLocalMinute(room.end);
        terms.length = std::to_string(room.hours) + "小时";
        terms.rent = room.payAmount;
        return terms;
    }
    // Each product is labelled by floor, product code, class name and subtype. The lease length
    // carries a day or month suffix depending on lease.byDay, and only this case sets a deposit.
    const WorkplaceQuote& quote = priced.workplaces;
    for (const ProductRef& ref : quote.products) {
        terms.places.push_back(ref.group->floorName + " " + ref.product->code + " " +
                               world.className(ref.group->productType) + "（" +
                               ref.group->productSubtype + "人）");
    }
    terms.from = request.checkin.format();
    terms.to = request.checkout.format();
    terms.length = std::to_string(quote.lease.count) + (quote.lease.byDay ? "天" : "个月");
    terms.rent = quote.rent;
    terms.deposit = quote.deposit;
    return terms;
}

// The contract of the order being submitted; nothing is held or made.
Reply contract(ServiceContext& context) {
    // project_id is read first, so a missing or malformed id fails with BadField before the order
    // itself is parsed.
    FieldReader fields(context.body);
    auto siteId = fields.id("project_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    OrderRequest request;
    if (auto error = readOrderRequest(context.body, context.world, request)) {
        return Reply::failure(*error);
    }
    // An unknown site is refused before pricing. After pricing, the priced site must be that same
    // site, so products from another site answer UnknownRecord instead of a contract.
    if (context.world.site(*siteId) == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    PricedOrder priced;
    if (auto error = priceOrder(context.world, request, priced)) return Reply::failure(*error);
    if (priced.site->id != *siteId) return Reply::failure(ErrorCode::UnknownRecord);
    // Nothing is stored: the terms go straight into writeContract, and only its title and HTML are
    // answered.
    Contract text = writeContract(termsOf(context.world, request, priced));
    return Reply::success({{"contract_title", text.title}, {"contract_content", text.html}});
}

// Checks a date against the seeded booking range named kind. Without a seeded range, any day from
// today on passes. With one, the window starts firstDayOffset days after today and spans `days`
// days inclusive. For example, offset 1 and days 30 with today the 1st accept the 2nd through the
// 31st.
bool inBookingRange(const World& world, const char* kind, CivilDate day, CivilDate today) {
    const auto& ranges = world.seed().bookingRanges;
    auto range = ranges.find(kind);
    if (range == ranges.end()) return day >= today;
    CivilDate first = today.plusDays(range->second.firstDayOffset);
    return first <= day && day <= first.plusDays(range->second.days - 1);
}

// Makes the order and its bills and holds what it books; the first bill is answered.
Reply quickOrder(ServiceContext& context) {
    OrderRequest request;
    if (auto error = readOrderRequest(context.body, context.world, request)) {
        return Reply::failure(*error);
    }
    PricedOrder priced;
    if (auto error = priceOrder(context.world, request, priced)) return Reply::failure(*error);
    Commerce& commerce = context.world.commerce();
    LocalMinute now = localMinute(context.now);

    Order order;
    order.userId = context.member().userId;
    order.byDay = request.byDay;
    order.siteId = priced.site->id;
    order.booker = request.booker;
    order.instalments = request.instalments;
    if (request.meeting) {
        const RoomQuote& room = priced.room;
        // A room booking needs a bookable window and no clash with an existing room booking before
        // anything is placed; a clash answers NoFreePlace.
        if (!meetingWindowBookable(context.world, room, context.today(), now)) {
            return Reply::failure(ErrorCode::BadField);
        }
        if (commerce.roomTaken(room.room->id, room.start, room.end)) {
            return Reply::failure(ErrorCode::NoFreePlace);
        }
        order.meeting = true;
        // Meeting orders are forced to byDay, and orderAccount gives byDay orders no monthly
        // allowance. leaseCount holds the room's hours here.
        order.byDay = true;
        order.conferenceId = room.room->id;
        order.start = room.start;
        order.end = room.end;
        order.leaseCount = room.hours;
        order.rent = room.payAmount;
        order.people = room.room->capacity;
    } else {
        // Only the check-in date is held to the booking range. Each product is then checked for
        // clashes from check-in to check-out, and the first taken product refuses the whole order.
        if (!inBookingRange(context.world, "BOOK_RANGE_ROOM_STATION", request.checkin,
                            context.today())) {
            return Reply::failure(ErrorCode::BadField);
        }
        for (const std::string& id : request.ids) {
            if (commerce.workplaceTaken(id, request.checkin, request.checkout)) {
                return Reply::failure(ErrorCode::NoFreePlace);
            }
        }
        const WorkplaceQuote& quote = priced.workplaces;
        order.productIds = request.ids;
        order.start = localMinute(request.checkin, 0);
        // The end is midnight after check-out, so the checkout day is covered in full. Check-in on
        // the 3rd with check-out on the 5th runs from the 3rd 00:00 to the 6th 00:00.
        order.end = localMinute(request.checkout.plusDays(1), 0);
        order.leaseCount = quote.lease.count;
        order.rent = quote.rent;
        order.deposit = quote.deposit;
        order.people = quote.people;
    }
    // place takes the order by move and gets the priced plan; the reply carries the bill that
    // commerce reports as current for the new order.
    Order& placed = commerce.place(std::move(order), priced.plan, now);
    const Bill& bill = commerce.currentBill(placed);
    return Reply::success({{"order_num", placed.number},
                           {"bill_id", bill.id},
                           {"bill_amount", money::format(bill.amount)},
                           {"order_header_id", placed.headerId}});
}

// A page size or number sent as text or as a whole number.
std::optional<int> pageValue(FieldReader& fields, const char* key, int fallback, int highest) {
    // An absent key gives fallback. A present value must read as an id of at most six decimal
    // digits, so stoi cannot overflow, and must lie in 1..highest. Otherwise the result is none,
    // which the caller answers as BadField; "0" fails the range and "12a" fails the digits.
    if (!fields.present(key)) return fallback;
    auto text = fields.id(key);
    bool digits =
        text && text->size() <= 6 && text->find_first_not_of("0123456789") == std::string::npos;
    if (!digits) return std::nullopt;
    int value = std::stoi(*text);
    if (value < 1 || value > highest) return std::nullopt;
    return value;
}

Reply orderList(ServiceContext& context) {
    FieldReader fields(context.body);
    auto filter = fields.filledText("order_status");
    // temp filters by byDay only when it is sent; without it, both kinds are listed.
    auto temp = fields.present("temp") ? fields.flag("temp") : std::nullopt;
    auto category = fields.optionalText("order_category");
    auto pageSize = pageValue(fields, "page_size", kDefaultPageSize, kMaxPageSize);
    auto page = pageValue(fields, "current_page", 1, 1000000);
    if (!fields.ok() || !pageSize || !page) return Reply::failure(ErrorCode::BadField);
    // The member lists split unfinished from finished orders; the older list names them
    // "WAIT_FOR_PAY" and "ELSE".
    bool unfinished = *filter == "UNREADY" || *filter == "WAIT_FOR_PAY";
    // Any filter outside the four names is BadField; "READY" and "ELSE" both select finished
    // orders.
    if (!unfinished && *filter != "READY" && *filter != "ELSE") {
        return Reply::failure(ErrorCode::BadField);
    }
    std::optional<bool> meeting;
    // An empty category counts as absent and leaves meeting unset, so both kinds are listed.
    if (category && !category->empty()) {
        if (*category != "HOUSE_OR_STATION" && *category != "MEETING_ROOM") {
            return Reply::failure(ErrorCode::BadField);
        }
        meeting = *category == "MEETING_ROOM";
    }

    const Commerce& commerce = context.world.commerce();
    LocalMinute now = localMinute(context.now);
    std::vector<const Order*> matching;
    for (const Order* order : commerce.ordersOf(context.member().userId)) {
        // Status is worked out against the current minute for each order, so an order can move
        // from the unfinished list to the finished list without being changed.
        if (isUnfinished(commerce.status(*order, now)) != unfinished) continue;
        if (temp && order->byDay != *temp) continue;
        if (meeting && order->meeting != *meeting) continue;
        matching.push_back(order);
    }
    json rows = json::array();
    // Paging applies after filtering, and total_count is the filtered count. Page 3 of size 10
    // starts at index 20; a page past the end gives an empty orders array.
    std::size_t first = static_cast<std::size_t>(*page - 1) * static_cast<std::size_t>(*pageSize);
    for (std::size_t i = first; i < matching.size() && i < first + *pageSize; ++i) {
        rows.push_back(orderRecord(*matching[i], context.world, now));
    }
    return Reply::success({{"orders", rows},
                           {"current_page", *page},
                           {"page_size", *pageSize},
                           {"total_count", matching.size()}});
}

// The member's own order, or none: another member's order is as unknown as a made-up one.
Order* ownOrder(ServiceContext& context, const std::string& headerId) {
    Order* order = context.world.commerce().order(headerId);
    return order != nullptr && order->userId == context.member().userId ? order : nullptr;
}

Reply orderInfo(ServiceContext& context) {
    FieldReader fields(context.body);
    auto headerId = fields.id("order_header_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    Order* order = ownOrder(context, *headerId);
    if (order == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    return Reply::success(orderRecord(*order, context.world, localMinute(context.now)));
}

// Cancels by "order_header_id" (the lists) or by "bill_id" (the order detail).
Reply changeOrder(ServiceContext& context) {
    FieldReader fields(context.body);
    Commerce& commerce = context.world.commerce();
    Order* order = nullptr;
    // order_header_id wins when both keys are sent.
    if (fields.present("order_header_id")) {
        auto headerId = fields.id("order_header_id");
        if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
        order = ownOrder(context, *headerId);
    } else {
        auto billId = fields.id("bill_id");
        if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
        const Bill* bill = commerce.bill(*billId);
        // A top-up bill leads to no order, so it answers UnknownRecord like an unknown bill.
        if (bill != nullptr && !bill->isTopUp()) order = ownOrder(context, bill->orderHeaderId);
    }
    if (order == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    LocalMinute now = localMinute(context.now);
    // Asking twice is no error: the order is cancelled either way.
    if (!order->cancelled) {
        // commerce decides whether the order can be cancelled; a refusal is answered as
        // UnknownRecord, the same as a missing order.
        if (!commerce.cancellable(*order, now)) return Reply::failure(ErrorCode::UnknownRecord);
        commerce.cancel(*order, context.world, now);
    }
    return Reply::success("订单已取消");
}

}  // namespace

// contract is registered as Open, so it needs no signed-in member; the other four are Member and
// call context.member().
void OrderServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_CONTRACT_AGREEMENT", Access::Open, contract);
    registry.add("QN_APP_QUICK_ORDER", Access::Member, quickOrder);
    registry.add("QN_APP_ORDER_LIST", Access::Member, orderList);
    registry.add("QN_APP_ORDER_INFO", Access::Member, orderInfo);
    registry.add("QN_APP_ORDER_CHANGE", Access::Member, changeOrder);
}

}  // namespace gateway
