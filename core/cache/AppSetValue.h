#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Which code table of QN_APP_SET_VALUE a call means.
enum SetValueDicKind : int {
    SetValueDicKindPriceType = 1,     // "PRICE_TYPE"
    SetValueDicKindIdentityType = 2,  // "IDENTITY_TYPE"
    SetValueDicKindInvoiceType = 3,   // "INVOICE_TYPE"
};

// The gateway's code tables (code -> label), kept for the life of the process.
class AppSetValue {
public:
    using CodeTable = std::map<std::string, std::string>;

    static AppSetValue& shareInstance();
    AppSetValue(const AppSetValue&) = delete;
    AppSetValue& operator=(const AppSetValue&) = delete;

    // Builds the table of `rows` ({"dic_code", "dic_desc"} each) and stores it for `kind`,
    // replacing an earlier one. Rows without a usable code or label are passed over.
    void setShareDictionaryWithResult(const nlohmann::json& rows, int kind);
    std::optional<std::string> getSetValueObjectByKey(const std::string& code, int kind) const;

    const std::map<std::string, CodeTable>& shareMDictionary() const { return tables_; }
    void setShareMDictionary(std::map<std::string, CodeTable> tables) {
        tables_ = std::move(tables);
    }

    static std::optional<std::string> tableNameForKind(int kind);

private:
    AppSetValue() = default;
    std::map<std::string, CodeTable> tables_;
};
