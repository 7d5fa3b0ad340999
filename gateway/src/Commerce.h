#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CommerceSeed.h"
#include "ErrorCode.h"
#include "LocalMinute.h"
#include "Money.h"
#include "SecretListener.h"

namespace gateway {

class World;
class WalletKey;

// How a bill is paid ("pay_type" on the wire).
enum class PayType { Wallet, Card, PersonalBalance, CompanyBalance };

std::optional<PayType> parsePayType(std::string_view text);
// "Alipay", "UnionPay", "pay-PERSONALACCOUNT", "pay-COMPAYACCOUNT"
const char* wireName(PayType type);
inline bool isBalance(PayType type) {
    return type == PayType::PersonalBalance || type == PayType::CompanyBalance;
}

// The order statuses of the PAYMENT_SCHEDULE_STATUS code table. An order's status follows from
// its bills, its lease and the clock; only a cancellation is stored.
enum class OrderStatus { WaitForPay, PartlyPaid, AllPaid, CheckedIn, Finished, Cancelled };
const char* wireName(OrderStatus status);
// Orders with a bill still to pay: the "UNREADY" tab of the order lists.
inline bool isUnfinished(OrderStatus status) {
    return status == OrderStatus::WaitForPay || status == OrderStatus::PartlyPaid;
}

// Who an order is for, as the order form gave it.
struct Booker {
    bool company = false;
    std::string customer;  // the person's or the company's name
    std::string identityType;
    std::string identityNo;  // a company's business licence number
    std::string contacts;    // a company's contact person
    std::string phone;
    std::string email;
    bool invoice = false;
    std::string invoiceType;
};

struct Order {
    std::string headerId;  // "order_header_id"
    std::string number;    // "order_number"
    std::int64_t userId = 0;
    bool meeting = false;  // a meeting room; otherwise desks and offices
    bool byDay = false;    // "temp": temporary desks and meeting rooms
    std::string siteId;
    std::vector<std::string> productIds;
    std::string conferenceId;
    LocalMinute start = 0;  // first minute of the lease or meeting
    LocalMinute end = 0;    // the minute after it: desks end at midnight after their last day
    int leaseCount = 0;     // days, months or hours
    Cents rent = 0;
    Cents deposit = 0;
    int people = 0;
    bool instalments = false;
    std::vector<std::string> billIds;  // in the order they fall due
    Booker booker;
    LocalMinute created = 0;
    std::optional<LocalMinute> cancelled;
    std::uint64_t sequence = 0;  // order of making, for a stable newest-first order

    Cents total() const { return rent + deposit; }
    // Desks and offices hold their workplaces for whole days.
    CivilDate firstDay() const { return dayOf(start); }
    CivilDate lastDay() const { return dayOf(end - 1); }
};

enum class BillState { Open, Paid, Void, Refunded };

struct Bill {
    std::string id;
    std::int64_t userId = 0;
    std::string orderHeaderId;  // empty for a top-up
    int instalment = 1;
    CivilDate due;
    Cents amount = 0;
    BillState state = BillState::Open;
    std::optional<PayType> paidWith;
    std::string paidFromCompany;  // the company whose balance paid it
    LocalMinute paidAt = 0;
    // Top-ups only:
    std::string topUpNumber;
    bool companyTopUp = false;
    std::string companyId;
    std::uint64_t sequence = 0;  // order of making

    bool isTopUp() const { return orderHeaderId.empty(); }
};

// One movement of money, for the consumption records.
struct LedgerEntry {
    std::string id;
    std::int64_t userId = 0;
    std::string orderHeaderId;
    std::string billId;
    std::string kind;  // "PAY", "RECHARGE", "REFUND"
    std::optional<PayType> payType;
    std::string account;  // "PERSONAL_CASH", "COMPANY_CASH", or empty for the wallet and cards
    Cents amount = 0;
    LocalMinute at = 0;
    std::string description;
};

// Orders, bills, cash-account movements, card transactions and the wallet key of the demo,
// with the meeting rooms, vendors and company accounts of the commerce seed. Part of the World
// and, like it, not locked itself.
class Commerce {
public:
    static constexpr std::size_t kKeptTopUps = 50;            // per member
    static constexpr std::size_t kKeptCancellations = 100;    // per member
    static constexpr std::size_t kKeptLedgerEntries = 10000;  // in all

    Commerce();
    ~Commerce();
    Commerce(const Commerce&) = delete;
    Commerce& operator=(const Commerce&) = delete;

    // Told of the wallet key's private half when it is made.
    void setSecretListener(SecretListener listener) { secretListener_ = std::move(listener); }

    // Places the seeded orders relative to the day of `now` and checks every reference against
    // the world; the error names the entry at fault.
    std::optional<std::string> start(CommerceSeed seed, World& world, TimePoint now);

    const CommerceSeed& seed() const { return seed_; }
    const MeetingRoom* room(const std::string& conferenceId) const;
    const Vendor* vendor(const std::string& navigationId) const;
    const CompanyAccount* companyAccount(const std::string& companyId) const;
    OpeningHours openingHours(const std::string& siteId, CivilDate day) const;

    Order* order(const std::string& headerId);
    Bill* bill(const std::string& billId);
    const Bill* bill(const std::string& billId) const;
    // The member's orders, newest first.
    std::vector<const Order*> ordersOf(std::int64_t userId) const;
    std::vector<const Order*> meetingsOf(std::int64_t userId) const;

    OrderStatus status(const Order& order, LocalMinute now) const;
    // Cancellable: nothing paid yet, or paid in full before the lease begins.
    bool cancellable(const Order& order, LocalMinute now) const;
    // The first bill still open, else the last one.
    const Bill& currentBill(const Order& order) const;
    int paidBills(const Order& order) const;
    Cents paidAmount(const Order& order) const;
    // An open bill of an order that is not cancelled, and the first open one of its order.
    bool payable(const Bill& bill) const;

    bool workplaceTaken(const std::string& productId, CivilDate first, CivilDate last) const;
    bool roomTaken(const std::string& conferenceId, LocalMinute start, LocalMinute end) const;

    // Gives the order its identity and one bill per amount, the first due on the first day of
    // the lease, each next a month later.
    Order& place(Order order, const std::vector<Cents>& billAmounts, LocalMinute now);
    // A member's oldest top-up bills give way to new ones past kKeptTopUps.
    Bill& addTopUp(std::int64_t userId, const std::string& companyId, Cents amount,
                   LocalMinute now);
    // Pays a payable bill: a balance is debited (2003 when too low, 2001 without such an
    // account); a paid top-up raises its balance.
    std::optional<ErrorCode> pay(Bill& bill, PayType type, World& world, LocalMinute now);
    // Voids what is open and returns to their accounts what balances paid; wallet and card
    // payments go back the way they came. A member's oldest cancelled orders are forgotten
    // past kKeptCancellations.
    void cancel(Order& order, World& world, LocalMinute now);

    bool hasPersonalAccount(std::int64_t userId) const;
    std::vector<const LedgerEntry*> ledgerOf(std::int64_t userId,
                                             const std::string& orderHeaderId) const;

    // A card transaction number for an open bill; good once, while the bill stays open.
    std::string issueTransaction(const std::string& billId);
    std::optional<std::string> redeemTransaction(const std::string& transaction);
    // What settling a redeemed transaction answered ("success", "fail" or "cancel"), kept for
    // the card plug-in that lost that answer; none for a transaction never settled.
    void noteTransactionResult(const std::string& transaction, const std::string& result);
    std::optional<std::string> transactionResult(const std::string& transaction) const;

    // The key whose private half QN_APP_PAY hands out; made at first use, never stored.
    // None when the key cannot be made.
    const WalletKey* walletKey();
    // None until QN_APP_PAY handed a key out.
    const WalletKey* walletKeyIfMade() const { return walletKey_.get(); }

private:
    std::optional<std::string> placeSeeded(const SeededOrder& seeded, std::size_t index,
                                           World& world, LocalMinute now);
    std::string nextId(const char* prefix);
    void record(LedgerEntry entry);
    std::optional<ErrorCode> debit(const Bill& bill, PayType type, World& world,
                                   std::string& company);
    // What members make in a loop must not grow the demo server without bound.
    void forgetOldTopUps(std::int64_t userId);
    void forgetOldCancellations(std::int64_t userId);

    CommerceSeed seed_;
    std::map<std::string, Order> orders_;
    std::map<std::string, Bill> bills_;
    std::vector<LedgerEntry> ledger_;
    std::set<std::int64_t> withoutPersonalAccount_;
    std::map<std::string, std::string> transactions_;        // card transaction -> bill
    std::map<std::string, std::string> transactionResults_;  // settled transaction -> result
    std::unique_ptr<WalletKey> walletKey_;
    SecretListener secretListener_;
    std::uint64_t counter_ = 100000;
};

// The instalments of a lease paid month by month: whole-yuan shares of the rent, the first
// taking the remainder and the deposits, so that they add up to the total to the cent.
std::vector<Cents> instalmentPlan(Cents rent, Cents deposit, int months);

}  // namespace gateway
