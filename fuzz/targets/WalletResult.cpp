// What the payment stand-ins read from outside: the URL the wallet app opens this app with
// (its host and its result), and the answers of the simulated wallet and card screen.
//
// Input: the URL, then "\n--\n" the card screen's answer body.
#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "core/platformlibs/SimulatedCardPaymentApi.h"
#include "core/platformlibs/SimulatedWalletApi.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "net/HttpResult.h"

QUORIN_FUZZ_TARGET(WalletResult) {
    static foundation::Log::Capture log;
    log.clear();
    auto cut = fuzz::parts(input, 2);
    std::string url(cut[0]);
    if (auto result = SimulatedWalletApi::resultFromUrl(url)) {
        for (const char* key : {"resultStatus", "memo", "result"}) {
            fuzz::check(foundation::Json::text(*result, key).has_value(), "a result holds texts");
        }
        fuzz::check(result->size() == 3, "a result holds only the wallet's three texts");
        fuzz::check(!foundation::Json::text(*result, "resultStatus")->empty(), "and a status");
        std::string back = SimulatedWalletApi::resultUrl("quorinapp", *result);
        fuzz::check(SimulatedWalletApi::resultFromUrl(back) == result, "a result URL reads back");
    }

    net::HttpResponse response;
    response.status = 200;
    response.body = std::string(cut[1]);
    std::string card = SimulatedCardPaymentApi::readResult(net::HttpResult(response));
    fuzz::check(card == "success" || card == "cancel" || card == "fail",
                "the card's three results");
    for (const auto& line : log.lines()) {
        fuzz::checkNamesNothingOf(line, "the log holds nothing of the answers");
    }
}
