/*
 * Turns the booking form into the workplace-group search body, refusing with the alert's text at
 * the first missing piece. The check-out date comes from the product type's lease terms applied to
 * the check-in date and the parsed lease length.
 */
#include "sites/WorkplaceSearch.h"

#include <charconv>

#include "core/cache/StationProductType.h"
#include "core/language/Language.h"
#include "sites/LeaseTerms.h"

namespace WorkplaceSearch {

namespace {
foundation::Error refusal(std::string message) {
    return {.file = {}, .line = 0, .reason = std::move(message)};
}
}  // namespace

long countOf(const std::string& count) {
    long value = 0;
    auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
    // Partial or padded text such as "12a" or " 12", and any value out of long's range, gives 0.
    if (error != std::errc() || end != count.data() + count.size()) return 0;
    return value;
}

foundation::Result<nlohmann::json> parameters(const Form& form) {
    if (form.checkinDate.empty()) return refusal(kNoDateMessage);
    if (!form.projectId) return refusal(Language::text(kNoSiteKey));
    auto checkout =
        LeaseTerms::forType(form.productType).checkoutDate(form.checkinDate, countOf(form.count));
    if (!checkout) return refusal(Language::text(kNoCheckoutKey));
    return nlohmann::json{{"project_id", *form.projectId},
                          {"checkin_date", form.checkinDate},
                          {"checkout_date", *checkout},
                          {"temp", form.productType == TempOffice ? "Y" : "N"}};
}

}  // namespace WorkplaceSearch
