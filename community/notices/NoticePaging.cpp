/*
 * Keeps the notices page counter: firstPage resets it to 2, and each nextPage writes it into the
 * request body, then advances it.
 */
#include "community/notices/NoticePaging.h"

#include <string>

nlohmann::json NoticePaging::firstPage(nlohmann::json body) {
    pageCount_ = 2;
    return body;
}

nlohmann::json NoticePaging::nextPage(nlohmann::json body) {
    body["current_page"] = std::to_string(pageCount_);
    body["page_size"] = kPageSize;
    ++pageCount_;
    return body;
}
