/*
 * Keeps one code-to-label table for each known dictionary kind, each replaced whole by the latest
 * rows. Lookups use the same mapping from kind to table name, so an unknown kind neither stores
 * nor finds anything.
 */
#include "core/cache/AppSetValue.h"

#include "foundation/Json.h"

namespace {
// A text or a number as text; none for anything else.
std::optional<std::string> scalarText(const nlohmann::json& row, const char* key) {
    const nlohmann::json* value = foundation::Json::member(row, key);
    // Booleans, null, arrays and objects are refused; a numeric dic_code 2 is keyed as "2".
    if (!value || !(value->is_string() || value->is_number())) return std::nullopt;
    return foundation::Json::labelText(*value);
}
}  // namespace

AppSetValue& AppSetValue::shareInstance() {
    static AppSetValue instance;
    return instance;
}

std::optional<std::string> AppSetValue::tableNameForKind(int kind) {
    switch (kind) {
        case SetValueDicKindPriceType:
            return "priceType";
        case SetValueDicKindIdentityType:
            return "identityType";
        case SetValueDicKindInvoiceType:
            return "invoiceType";
        default:
            // Any other kind has no table: storing it is skipped, and looking it up gives none.
            return std::nullopt;
    }
}

void AppSetValue::setShareDictionaryWithResult(const nlohmann::json& rows, int kind) {
    auto name = tableNameForKind(kind);
    if (!name) return;
    // A fresh table replaces the old one, so codes missing from the new rows disappear. Rows that
    // are not an array store an empty table, which then answers none for every code.
    CodeTable table;
    if (rows.is_array()) {
        for (const auto& row : rows) {
            // Codes may come as numbers; the table is keyed by their text.
            auto code = scalarText(row, "dic_code");
            auto label = scalarText(row, "dic_desc");
            if (code && label) table[*code] = *label;
        }
    }
    tables_[*name] = std::move(table);
}

std::optional<std::string> AppSetValue::getSetValueObjectByKey(const std::string& code,
                                                               int kind) const {
    auto name = tableNameForKind(kind);
    if (!name) return std::nullopt;
    auto table = tables_.find(*name);
    // An empty table is treated like a missing one.
    if (table == tables_.end() || table->second.empty()) return std::nullopt;
    auto label = table->second.find(code);
    if (label == table->second.end()) return std::nullopt;
    return label->second;
}
