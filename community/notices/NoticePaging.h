#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

// The paging of the notices list. The first page is asked without paging keys and sets the
// counter to 2; each further page is asked by the counter, which moves on as soon as the page is
// asked, whatever the answer: a page that failed is not asked again.
class NoticePaging {
public:
    static constexpr const char* kPageSize = "10";

    // The page the next load-more asks for.
    int64_t pageCount() const { return pageCount_; }

    // `body` as the first page's request; the counter starts again.
    nlohmann::json firstPage(nlohmann::json body);
    // `body` with "current_page" and "page_size" for the next page; the counter moves on.
    nlohmann::json nextPage(nlohmann::json body);

private:
    int64_t pageCount_ = 2;
};
