#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Whether the booker wants an invoice, and of which type: the types come from the gateway's
// code table "INVOICE_TYPE" (label shown, code sent), the first one chosen until the booker
// picks another.
class InvoiceChoice {
public:
    // The rows of the code table ({"dic_code", "dic_desc"}), in order; rows without both are
    // passed over. The first type becomes the chosen one.
    void setInvoiceTypes(const nlohmann::json& rows);

    bool isNeedInvoice() const { return needInvoice_; }
    void setNeedInvoice(bool need) { needInvoice_ = need; }
    const std::vector<std::string>& invoiceTypeLabels() const { return labels_; }
    // The code of the label picked; a label that is no type changes nothing.
    void invoiceTypeChanged(const std::string& label);
    const std::optional<std::string>& nowInvoiceTypeCode() const { return code_; }
    // The label of the chosen type, which is what is sent: shown whenever the details show.
    std::optional<std::string> nowInvoiceTypeLabel() const;

    // "invoice" ("Y"/"N") and "invoice_type" (the chosen code, "" when off or unknown).
    std::string invoiceFlag() const { return needInvoice_ ? "Y" : "N"; }
    std::string invoiceTypeSent() const { return needInvoice_ ? code_.value_or("") : ""; }

private:
    bool needInvoice_ = false;
    std::vector<std::string> labels_;
    std::map<std::string, std::string> codes_;  // label -> code
    std::optional<std::string> code_;
};
