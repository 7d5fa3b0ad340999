/*
 * Joins a caption to the text form of a record value. The OrNothing variant returns an empty
 * string when foundation::Json::member finds nothing for the key.
 */
#include "member/common/RecordText.h"

#include "foundation/Json.h"

namespace RecordText {

std::string captioned(const std::string& caption, const nlohmann::json& record,
                      std::string_view key) {
    return caption + foundation::Json::labelText(record, key);
}

std::string captionedOrNothing(const std::string& caption, const nlohmann::json& record,
                               std::string_view key) {
    if (!foundation::Json::member(record, key)) return "";
    return captioned(caption, record, key);
}

}  // namespace RecordText
