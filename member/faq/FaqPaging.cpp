/*
 * Keeps the FAQ's next page number and a generation counter. reload and loadMore stamp each
 * request's ticket, and pageAnswered moves the count on only for tickets of the current
 * generation.
 */
#include "member/faq/FaqPaging.h"

#include <string>

nlohmann::json FaqPaging::reload(Ticket& ticket) {
    pageCount_ = 2;
    ++generation_;
    ticket = {generation_, 1};
    return nlohmann::json::object();
}

nlohmann::json FaqPaging::loadMore(Ticket& ticket) {
    ticket = {generation_, pageCount_};
    return {{"current_page", std::to_string(pageCount_)}};
}

void FaqPaging::pageAnswered(const Ticket& ticket) {
    // Example: with pageCount 2, an answer for page 2 makes it 3; a lower or stale ticket leaves
    // it as it is.
    if (isCurrent(ticket) && ticket.page >= pageCount_) pageCount_ = ticket.page + 1;
}
