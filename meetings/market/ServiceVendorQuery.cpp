/*
 * Keeps the vendor list's query state: the three choice lists, each with an "all" row in front,
 * the chosen code of each, and the vendors shown with the parameters they were asked for. takeList
 * fills a list and resets its choice to all, and choose records a row's code. beginVendorRequest
 * builds request parameters from the lists loaded so far. takeVendors and refused then keep the
 * vendors or clear them, depending on whether an answer's parameters match the shown ones.
 */
#include "meetings/market/ServiceVendorQuery.h"

#include <utility>
#include <vector>

#include "foundation/Json.h"

using foundation::Json;

namespace {

const char* codeKey(ServiceVendorQuery::Kind kind) {
    return kind == ServiceVendorQuery::City ? "city_id" : "dic_code";
}

nlohmann::json allRow(ServiceVendorQuery::Kind kind) {
    using Query = ServiceVendorQuery;
    if (kind == Query::City) {
        return {
            {"city_code", Query::kAll}, {"city_id", Query::kAll}, {"city_name", Query::kAllText}};
    }
    return {{"dic_code", Query::kAll}, {"dic_desc", Query::kAllText}};
}

}  // namespace

void ServiceVendorQuery::takeList(Kind kind, const nlohmann::json& rows) {
    nlohmann::json list = nlohmann::json::array({allRow(kind)});
    // A non-array answer leaves the list holding only the "all" row.
    if (rows.is_array()) list.insert(list.end(), rows.begin(), rows.end());
    lists_[kind] = std::move(list);
    codes_[kind] = kAll;
}

std::string ServiceVendorQuery::rowText(Kind kind, const nlohmann::json& row) {
    return Json::labelText(row, kind == City ? "city_name" : "dic_desc");
}

std::optional<std::string> ServiceVendorQuery::choose(Kind kind, size_t index) {
    const nlohmann::json& list = lists_[kind];
    if (index >= list.size()) return std::nullopt;
    const nlohmann::json* code = Json::member(list[index], codeKey(kind));
    // A row without the code key leaves no choice, which drops its parameter from the next
    // request.
    codes_[kind] = code ? std::optional<nlohmann::json>(*code) : std::nullopt;
    return rowText(kind, list[index]);
}

ServiceVendorQuery::VendorRequest ServiceVendorQuery::beginVendorRequest() {
    bool categories = isLoaded(Category), cities = isLoaded(City), filters = isLoaded(Filter);
    std::vector<std::pair<const char*, Kind>> keys;
    // Only three load states build new parameters: city alone, category with city, or all three;
    // any other state reuses the previous allParam_.
    if (!categories && cities && !filters) {
        keys = {{"city_id", City}};
    } else if (categories && cities && !filters) {
        keys = {{"services_catalog", Category}, {"city_id", City}};
    } else if (categories && cities && filters) {
        keys = {{"services_catalog", Category}, {"city_id", City}, {"services_filter", Filter}};
    }
    if (!keys.empty()) {
        nlohmann::json parameters = nlohmann::json::object();
        for (const auto& [key, kind] : keys) {
            const auto& code = codes_[kind];
            // A choice of "all" adds no key, so when every choice is "all" the parameters are
            // empty and stored as null.
            if (code && *code != kAll) parameters[key] = *code;
        }
        allParam_ = parameters.empty() ? nlohmann::json() : parameters;
    }
    return {vendors_.begin(), allParam_};
}

void ServiceVendorQuery::takeVendors(const VendorRequest& request, const nlohmann::json& rows) {
    dataSource_ = rows.is_array() ? rows : nlohmann::json::array();
    shownFor_ = request.parameters;
}

bool ServiceVendorQuery::refused(const VendorRequest& request) {
    // An answer matching the shown parameters is kept; any other clears the shown vendors and
    // reports true.
    if (shownFor_ && *shownFor_ == request.parameters) return false;
    clearVendors();
    return true;
}

void ServiceVendorQuery::clearVendors() {
    dataSource_ = nlohmann::json::array();
    shownFor_.reset();
}
