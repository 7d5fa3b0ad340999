/*
 * Decides whether a record's member can serve as a request identifier: a string with something in
 * it, or an integer.
 */
#include "community/common/RecordId.h"

#include "foundation/Json.h"

namespace RecordId {

bool usable(const nlohmann::json& record, const char* key) {
    const nlohmann::json* value = foundation::Json::member(record, key);
    if (!value) return false;
    if (value->is_string()) return !value->get_ref<const std::string&>().empty();
    // Only signed or unsigned integer kinds pass; floats, booleans, null, arrays and objects fail.
    return value->is_number_integer() || value->is_number_unsigned();
}

}  // namespace RecordId
