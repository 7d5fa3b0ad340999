/*
 * Fills the invoice types from the code table's rows and keeps the chosen code. labels_ keeps the
 * rows' order and codes_ maps each label to its code, so the chosen label is found by scanning the
 * labels in order.
 */
#include "orders/submit/InvoiceChoice.h"

#include "foundation/Json.h"

void InvoiceChoice::setInvoiceTypes(const nlohmann::json& rows) {
    labels_.clear();
    codes_.clear();
    code_.reset();
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        auto code = foundation::Json::text(row, "dic_code");
        auto label = foundation::Json::text(row, "dic_desc");
        // A repeated label is skipped, so the first row with that label keeps its code.
        if (!code || !label || codes_.count(*label)) continue;
        labels_.push_back(*label);
        codes_[*label] = *code;
    }
    if (!labels_.empty()) code_ = codes_[labels_.front()];
}

void InvoiceChoice::invoiceTypeChanged(const std::string& label) {
    auto found = codes_.find(label);
    if (found != codes_.end()) code_ = found->second;
}

std::optional<std::string> InvoiceChoice::nowInvoiceTypeLabel() const {
    if (!code_) return std::nullopt;
    for (const auto& label : labels_) {
        if (codes_.at(label) == *code_) return label;
    }
    return std::nullopt;
}
