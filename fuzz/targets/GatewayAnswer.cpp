// The gateway client's answer reading, as every service answer meets it: the status and the
// Content-Type header (net::ContentType), the declared charset (CharsetDecoder), the JSON, then
// the envelope (GatewayAnswer) and what the screens read out of the results: amounts
// (MoneyFormat), texts of values (Json::labelText, ValueText) and the error code's alert text.
//
// Input: "STATUS CONTENT-TYPE" on the first line, then "\n--\n" and the body.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "core/gateway/CharsetDecoder.h"
#include "core/gateway/QNRequestManager.h"
#include "core/gateway/ResponseHelper.h"
#include "core/language/Language.h"
#include "core/util/MoneyFormat.h"
#include "core/util/ValueText.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "net/ContentType.h"
#include "net/HttpResponse.h"

namespace {

using foundation::Json;
using nlohmann::json;

void setUpOnce() {
    static const bool done = [] {
        foundation::Bundle::main().setResourcesDirectory(QUORIN_SOURCE_RESOURCES);
        Language::setLanguage(Language::kChinese);
        return true;
    }();
    (void)done;
}

net::HttpResponse responseOf(std::string_view head, std::string_view body) {
    net::HttpResponse response;
    size_t blank = head.find(' ');
    std::string_view status = head.substr(0, blank);
    std::from_chars(status.data(), status.data() + status.size(), response.status);
    std::string_view contentType = blank == std::string_view::npos ? "" : head.substr(blank + 1);
    auto parsed = net::ContentType::parse(contentType);
    response.contentType = parsed.mediaType;
    response.charset = parsed.charset;
    response.headerLines = "Content-Type: " + std::string(contentType) + "\r\n";
    response.body = std::string(body);
    return response;
}

double decimal(const std::string& text) {
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// A value of a row as the screens show it: as an amount, in cents, as text.
void readValue(const json& value) {
    if (auto shown = MoneyFormat::shortest(value)) {
        fuzz::check(decimal(*shown) == *Json::amount(value), "an amount shows as the same amount");
    }
    if (auto cents = Json::amountCents(value)) {
        std::string twoPlaces = MoneyFormat::twoPlaces(*cents);
        fuzz::check(Json::amountCents(json(twoPlaces)) == *cents, "cents write and read back");
    }
    std::string text = Json::labelText(value);
    if (value.is_string()) fuzz::check(text == value.get<std::string>(), "a text shows as it is");
    ValueText::format("%@ / %@", {text, text});
}

void readRows(const json& results) {
    for (const auto& row : results) {
        if (!row.is_object()) {
            readValue(row);
            continue;
        }
        for (const auto& [key, value] : row.items()) {
            readValue(value);
            fuzz::check(Json::labelText(row, key) == Json::labelText(value), "a value by its key");
        }
    }
}

}  // namespace

QUORIN_FUZZ_TARGET(GatewayAnswer) {
    setUpOnce();
    auto cut = fuzz::parts(input, 2);
    auto response = responseOf(cut[0].substr(0, cut[0].find('\n')), cut[1]);
    auto read = QNRequestManager::readAnswer(response);
    if (!read) {
        fuzz::check(read.error().kind == foundation::ErrorKind::UnreadableAnswer,
                    "an answer that cannot be used is an unreadable answer");
        // The headers' values are named as they are; the body never.
        std::string_view head = cut[0];
        bool plainHead =
            !fuzz::holdsMarker(head) &&
            std::all_of(head.begin(), head.end(), [](char c) { return c >= ' ' && c <= '~'; });
        if (plainHead)
            fuzz::checkNamesNothingOf(read.error().reason, "an error never quotes the answer");
        return;
    }
    const QNRequestManager::Answer& answer = *read;
    bool accepted = ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer);
    if (answer.isEmpty()) {
        fuzz::check(!accepted && !answer.refused(), "nothing came: neither accepted nor refused");
        return;
    }
    // The body read again on its own, as it came: the status there decides, and the log line
    // is all of it.
    auto text = CharsetDecoder::toUtf8(response.body, response.charset);
    fuzz::check(bool(text), "an answer read once reads again");
    if (!text) return;
    auto body = Json::parse(*text);
    fuzz::check(bool(body), "an answer read once reads again");
    if (!body) return;
    fuzz::check(accepted == (Json::text(*body, "status") == "Y"), "status Y is success");
    fuzz::check(answer.logText() == foundation::format("{}", *body), "the log line is the answer");
    fuzz::check(!(accepted && answer.refused()), "an accepted answer is no refusal");
    std::string alert = answer.errorText();
    fuzz::check(!alert.empty(), "a refusal always says something, with or without a code");
    (void)answer.resultText();
    if (const json* list = ResponseHelper::getResultList(answer)) readRows(*list);
    if (const json* record = ResponseHelper::getResultDict(answer))
        readRows(json::array({*record}));
}
