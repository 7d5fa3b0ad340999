#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

// The FAQ's pages. A reload asks for the first page with no keys at all; a load-more asks for
// page `pageCount` ("current_page" only: the gateway decides the size). The counter moves on
// when a page has been answered, empty or not, so a page that failed is asked again. A reload
// starts the count again and makes every load-more sent before it stale.
class FaqPaging {
public:
    // Which request an answer belongs to.
    struct Ticket {
        uint64_t generation = 0;
        int32_t page = 1;
    };

    int32_t pageCount() const { return pageCount_; }

    // The reload's body (none) and its ticket.
    nlohmann::json reload(Ticket& ticket);
    nlohmann::json loadMore(Ticket& ticket);

    // Whether an answer still counts: a load-more sent before the latest reload does not.
    bool isCurrent(const Ticket& ticket) const { return ticket.generation == generation_; }
    // A load-more's page was answered: the next one asks for the page after it.
    void pageAnswered(const Ticket& ticket);

private:
    int32_t pageCount_ = 2;
    uint64_t generation_ = 0;
};
