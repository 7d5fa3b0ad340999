#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The two weekly prices of a site price row: the desk's (product_type_list[0]) and the private
// office's ([1]), each the first product's price as "￥800/周". Empty for an entry, list or
// product that is missing or of another kind.
struct MainPriceRow {
    std::string deskPrice;
    std::string officePrice;

    static MainPriceRow make(const nlohmann::json& row);
};
