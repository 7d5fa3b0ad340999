#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>

namespace gateway {

// One page of a list the app pages through. A request without paging keys asks for the first
// page; a load-more sends "current_page" (from 2 on) and usually "page_size", each as decimal
// text or a whole number.
struct Page {
    static constexpr std::size_t kMaxSize = 100;
    static constexpr std::size_t kMaxNumber = 1000000;

    std::size_t number = 1;
    std::size_t size = 10;

    // None when a paging key is present but not a number in range (page 1 and up, size 1 to
    // kMaxSize).
    static std::optional<Page> read(const nlohmann::json& body, std::size_t defaultSize);

    // The rows of this page out of all rows; empty past the end.
    nlohmann::json slice(const nlohmann::json& rows) const;
};

}  // namespace gateway
