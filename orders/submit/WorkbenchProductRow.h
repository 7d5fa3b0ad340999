#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One concrete workplace of a desk or office booking: an element of the "product_list" that
// QN_APP_PRODUCT_INFO_QRY answers. The record stays as the gateway sent it (order submission
// hands it on unchanged); these readers take what the booking screens and order submission
// need from it and answer none for a missing, null or mistyped value.
class WorkbenchProductRow {
public:
    explicit WorkbenchProductRow(nlohmann::json record) : record_(std::move(record)) {}

    const nlohmann::json& record() const { return record_; }

    // The site and the workplace ids, as texts whether the gateway sent texts or numbers.
    std::optional<std::string> projectId() const { return idText("project_id"); }
    std::optional<std::string> productId() const { return idText("product_id"); }
    // What a label shows for a field: texts as they are, numbers without exponent, "" when
    // missing or null.
    std::string text(const char* key) const;
    // The rent: "final_price", or "price" when the former is missing or null.
    const nlohmann::json* rent() const;
    // The server path of the first small picture, when "workbench_small_paths" lists one.
    std::optional<std::string> firstSmallPicturePath() const;

private:
    std::optional<std::string> idText(const char* key) const;

    nlohmann::json record_;
};
