#pragma once

#include <string>

#include "GatewayTestFixture.h"

namespace gateway::testing {

// The demo member signed in, with the requests of the order and payment screens. The server's
// clock stands at Tuesday 2026-03-10 14:40, the day the seeded orders are placed around.
class CommerceTest : public GatewayTest {
protected:
    void SetUp() override;

    // A service on the oauth route as the signed-in member, the token also in the body.
    json call(const std::string& serviceCode, json params = json::object());
    json callAs(const std::string& token, const std::string& serviceCode, json params);

    // The order variant of the submission form's parameters, for a person.
    static json deskOrder(const std::string& ids, const std::string& checkin,
                          const std::string& checkout, const std::string& temp = "N");
    static json meetingOrder(const std::string& roomId, const std::string& day,
                             const std::string& start, const std::string& end);
    // QN_APP_QUICK_ORDER; the results, checked to be a bill.
    json placeOrder(const json& params);

    json orderList(const std::string& filter, const std::string& temp, const std::string& category,
                   int page = 0);
    json orderInfo(const std::string& headerId);
    std::string orderStatus(const std::string& headerId);

    // QN_APP_PAY for the wallet, the order string as the app builds it, signed with the key
    // handed out, and the wallet simulation's answer.
    json payByWallet(const std::string& billId, const std::string& totalFee,
                     const std::string& outcome = "success");
    json postWallet(const json& body);
    // QN_APP_PAY for the card and the card simulation's answer.
    json payByCard(const std::string& billId, const std::string& outcome = "success");
    json postCard(const json& body);

    // A new member of no company, signed in.
    std::string registerAndSignIn(const std::string& phone);
    // The user_id of the member signed in with `memberToken`, as text.
    std::string userIdOf(const std::string& memberToken);

    std::string token;
};

// The app's wallet order text for a bill: twelve fields in their fixed order.
std::string walletOrderText(const json& payInfo, const std::string& billId,
                            const std::string& subject, const std::string& totalFee);
// RSA with SHA-1 under the base64 PKCS #8 key, base64, percent-escaped as the app escapes it.
std::string walletSignature(const std::string& orderText, const std::string& keyText);
std::string signedWalletOrder(const std::string& orderText, const std::string& keyText);

}  // namespace gateway::testing
