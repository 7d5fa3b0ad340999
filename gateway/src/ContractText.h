#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Commerce.h"

namespace gateway {

// What a contract states: the parties, the place, the period and the money.
struct ContractTerms {
    bool meeting = false;
    std::string siteName;
    std::string siteLocation;
    std::vector<std::string> places;  // one line per workplace, or the room
    std::string from;
    std::string to;
    std::string length;  // "3个月", "2天", "2小时"
    Cents rent = 0;
    Cents deposit = 0;
    std::vector<Cents> plan;  // the bills, in the order they fall due
    Booker booker;
    std::string identityLabel;  // the identity type's text
    std::string invoiceLabel;   // the invoice type's text; empty: no invoice
};

struct Contract {
    std::string title;
    std::string html;
};

// The lease of desks and offices runs long, so that a member scrolls to its end; the terms of
// use of a meeting room fit on one screen. Every value the member typed is escaped.
Contract writeContract(const ContractTerms& terms);

// "&", "<", ">", double and single quotes as character references.
std::string escapeHtml(std::string_view text);

}  // namespace gateway
