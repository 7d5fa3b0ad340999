#include "member/common/RecordText.h"

#include "core/util/ValueText.h"
#include "foundation/Json.h"

namespace RecordText {

std::string value(const nlohmann::json& record, std::string_view key) {
    return ValueText::of(record, key);
}

std::string captioned(const std::string& caption, const nlohmann::json& record,
                      std::string_view key) {
    return caption + value(record, key);
}

std::string captionedOrNothing(const std::string& caption, const nlohmann::json& record,
                               std::string_view key) {
    if (!foundation::Json::member(record, key)) return "";
    return captioned(caption, record, key);
}

}  // namespace RecordText
