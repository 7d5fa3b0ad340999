#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/util/RequestSequence.h"

// What the services marketplace asks the vendors with: three code lists (categories, cities,
// filters), each led by an "all" row once it has arrived, the code chosen in each, and the rule
// that turns the chosen codes into the vendor request's parameters. Plain data: the screen asks
// the gateway and hands the answers in.
//
// Vendor requests overlap (a pull during the start, a new choice before the last answer); each
// is numbered and only the newest one's answer counts. The rows shown remember which parameters
// they answer, so a refusal for other parameters does not leave another choice's vendors up.
class ServiceVendorQuery {
public:
    enum Kind { Category = 0, City = 1, Filter = 2 };
    static constexpr const char* kAll = "all";
    static constexpr const char* kAllText = "所有";

    // One vendor request as sent: its number and its parameters (null: none of its own).
    struct VendorRequest {
        uint64_t number = 0;
        nlohmann::json parameters;
    };

    // An answer's rows, led by the "all" row; the kind's code becomes "all". Anything but a list
    // counts as no rows.
    void takeList(Kind kind, const nlohmann::json& rows);
    // Whether the kind's list has arrived.
    bool isLoaded(Kind kind) const { return !lists_[kind].empty(); }
    const nlohmann::json& list(Kind kind) const { return lists_[kind]; }
    // The code chosen (as the gateway sent it); none until the list arrives.
    const std::optional<nlohmann::json>& code(Kind kind) const { return codes_[kind]; }

    // The text a row shows ("city_name" or "dic_desc"; empty when missing).
    static std::string rowText(Kind kind, const nlohmann::json& row);
    // The member chose the row at `index` of the kind's list: its code becomes the kind's code.
    // Answers the row's text; none for an index that is no row.
    std::optional<std::string> choose(Kind kind, size_t index);

    // Builds the parameters from the chosen codes (only lists that arrived take part, and a
    // code is sent only when it is not "all"); with an unforeseen mix of lists the last
    // parameters stay. Numbers the request.
    VendorRequest beginVendorRequest();
    // The parameters last built; null: none.
    const nlohmann::json& allParam() const { return allParam_; }
    bool isLatest(const VendorRequest& request) const { return vendors_.isLatest(request.number); }

    // The vendors of a taken answer (anything but a list counts as none).
    void takeVendors(const VendorRequest& request, const nlohmann::json& rows);
    // A refused request: the rows shown stay when they answer the same parameters, otherwise
    // they go (answers whether they went).
    bool refused(const VendorRequest& request);
    // A failed or empty answer: no rows.
    void clearVendors();
    const nlohmann::json& dataSource() const { return dataSource_; }

private:
    std::array<nlohmann::json, 3> lists_ = {nlohmann::json::array(), nlohmann::json::array(),
                                            nlohmann::json::array()};
    std::array<std::optional<nlohmann::json>, 3> codes_;
    nlohmann::json allParam_;
    RequestSequence vendors_;
    nlohmann::json dataSource_ = nlohmann::json::array();
    // The parameters the rows shown answer; none while no rows are shown.
    std::optional<nlohmann::json> shownFor_;
};
