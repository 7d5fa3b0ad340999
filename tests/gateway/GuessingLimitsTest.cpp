/*
 * Tests the gateway's guessing limits as tables of scripted steps. Each Case is a list of Steps,
 * and perform turns each one into a request or into a move of the fixture's manual clock: asking
 * for a code, trying a code through the password reset, or trying a password through the two login
 * steps. run replays every case on a fresh server and checks each answer against the step's
 * expected "Y" or error code. Time moves only on Wait steps, so lock lengths can be checked to the
 * second. repeat and join build long step lists from short pieces.
 */
#include <chrono>

#include "Crypto.h"
#include "GatewayTestFixture.h"

namespace gateway::testing {
namespace {

using namespace std::chrono_literals;

// Guessing is slowed per phone number and per account, on the server's own clock (a manual
// one here), with the shipped limits: five wrong codes lock a number for 15 minutes, two codes
// per number and minute, five wrong passwords lock an account for a minute; each further lock
// of the same number or account lasts twice as long.
class GuessingLimitsTest : public GatewayTest {
protected:
    // Wait moves the clock and sends no request, so run does not check its answer.
    enum class Act { AskCode, TryCode, Wait, TryPassword };
    struct Step {
        Act act;
        const char* who;     // phone number or account
        const char* value;   // the code or password tried
        const char* answer;  // "Y" or the error code
        // Only Wait steps set this; the other helpers leave it zero through aggregate
        // initialisation.
        std::chrono::seconds wait{};
    };
    static Step ask(const char* phone, const char* answer) {
        return {Act::AskCode, phone, "", answer};
    }
    static Step code(const char* phone, const char* value, const char* answer) {
        return {Act::TryCode, phone, value, answer};
    }
    static Step password(const char* account, const char* value, const char* answer) {
        return {Act::TryPassword, account, value, answer};
    }
    // Wait fills the request fields with empty strings, which perform never reads for this act.
    static Step wait(std::chrono::seconds how) { return {Act::Wait, "", "", "", how}; }

    // "Y" or the refusal's error code. Codes are tried through the password reset, which any
    // known number may ask for again and again.
    std::string perform(const Step& step) {
        json answer;
        switch (step.act) {
            case Act::Wait:
                // The server reads this same atomic clock, so the move counts on its next request.
                advanceClock(step.wait);
                return "";
            case Act::AskCode:
                answer = open("QN_APP_GET_CODE", {{"account", step.who}});
                break;
            case Act::TryCode:
                // Every reset sets the same new password, so a right code leaves the demo password
                // in place for later steps in the case.
                answer = open("QN_APP_PWD_RESET", {{"phone", step.who},
                                                   {"new_pwd", crypto::sha1Base64("demo1234")},
                                                   {"identify_code", step.value}});
                break;
            case Act::TryPassword: {
                // Each password try fetches a fresh login code first; if that step fails,
                // code.value falls back to an empty code, and the second step is still sent.
                json code = loginStep({{"client_id", kClientId},
                                       {"client_secret", kClientSecret},
                                       {"method", "getCode"},
                                       {"redirect_uri", "http://127.0.0.1:8080/oauth/callback"}});
                answer = loginStep({{"client_id", kClientId},
                                    {"client_secret", kClientSecret},
                                    {"method", "getAccessToken"},
                                    {"scope", "all"},
                                    {"code", code.value("code", "")},
                                    {"password", crypto::sha1Base64(step.value)},
                                    {"account", step.who}});
                break;
            }
        }
        if (answer.value("status", "") == "Y") return "Y";
        // A missing or non-string errorCode becomes "?", which matches no expected answer, so an
        // unexpected envelope fails the step.
        return answer["errorCode"].is_string() ? answer["errorCode"].get<std::string>() : "?";
    }

    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // The server is fresh, but the clock is not reset, so each case starts at the time
            // earlier cases left it.
            startServer();  // each case on a fresh server
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                const Step& step = c.steps[i];
                std::string got = perform(step);
                if (step.act != Act::Wait) {
                    // The step number is counted from one, and EXPECT lets a case go on, so it
                    // reports every wrong step, not only the first.
                    EXPECT_EQ(got, step.answer) << c.name << ", step " << i + 1;
                }
            }
        }
    }

    static std::vector<Step> repeat(int times, const Step& step) {
        return std::vector<Step>(static_cast<std::size_t>(times), step);
    }
    // Pieces are copied in order, so a case reads top to bottom as the steps are performed.
    static std::vector<Step> join(std::initializer_list<std::vector<Step>> parts) {
        std::vector<Step> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

constexpr const char* kMember = "13800000000";
constexpr const char* kColleague = "13900000002";

TEST_F(GuessingLimitsTest, WrongCodesCountPerNumberAcrossNewCodes) {
    // Traced through "asking for new codes does not forgive wrong tries": 2 wrong, a new code, 2
    // wrong, a new code, then 1 wrong makes five wrong tries across three codes. The right code is
    // then refused with 1006, and so is a new request.
    const Step wrong = code(kMember, "000000", "1003");
    // The rate case: two requests pass, the third is refused, the colleague is unaffected, still
    // refused at 59 seconds, and one second later two more pass.
    run({
        {"the demo code works for a member who makes no mistake",
         {ask(kMember, "Y"), code(kMember, "123456", "Y")}},
        {"a right code after a few wrong ones is taken and forgives them",
         join({{ask(kMember, "Y")},
               repeat(4, wrong),
               {code(kMember, "123456", "Y")},
               {wait(60s), ask(kMember, "Y")},
               repeat(4, wrong),
               {code(kMember, "123456", "Y")}})},
        {"asking for new codes does not forgive wrong tries",
         join({{ask(kMember, "Y")},
               repeat(2, wrong),
               {wait(60s), ask(kMember, "Y")},
               repeat(2, wrong),
               {wait(60s), ask(kMember, "Y")},
               {wrong},
               {code(kMember, "123456", "1006"), ask(kMember, "1006")}})},
        {"the lock passes after fifteen minutes",
         join({{ask(kMember, "Y")},
               repeat(5, wrong),
               {wait(14min), ask(kMember, "1006"), code(kMember, "123456", "1006")},
               {wait(1min), ask(kMember, "Y"), code(kMember, "123456", "Y")}})},
        {"a second lock lasts thirty minutes",
         join({{ask(kMember, "Y")},
               repeat(5, wrong),
               {wait(15min), ask(kMember, "Y")},
               repeat(5, wrong),
               {wait(29min), ask(kMember, "1006")},
               {wait(1min), ask(kMember, "Y"), code(kMember, "123456", "Y")}})},
        {"tries while locked are not counted",
         join({{ask(kMember, "Y")},
               repeat(5, wrong),
               repeat(20, code(kMember, "000000", "1006")),
               {wait(15min), ask(kMember, "Y"), code(kMember, "123456", "Y")}})},
        {"one number's lock leaves another alone",
         join({{ask(kMember, "Y")},
               repeat(5, wrong),
               {ask(kColleague, "Y"), code(kColleague, "123456", "Y")}})},
        {"two codes per number and minute",
         {ask(kMember, "Y"), ask(kMember, "Y"), ask(kMember, "1006"), ask(kColleague, "Y"),
          wait(59s), ask(kMember, "1006"), wait(1s), ask(kMember, "Y"), ask(kMember, "Y"),
          code(kMember, "123456", "Y")}},
    });
}

TEST_F(GuessingLimitsTest, WrongPasswordsLockTheAccountForAGrowingWhile) {
    // Traced through the second-lock case: five wrong tries lock the account for 60 seconds; after
    // the wait, five more lock it for 120, so at 119 seconds it is refused and at 120 it signs in.
    // In the next case, three wrong tries by phone and two by e-mail also make five.
    const Step wrong = password(kMember, "guess999", "1002");
    run({
        {"the demo password signs in", {password(kMember, "demo1234", "Y")}},
        {"a right password after a few wrong ones signs in and forgives them",
         join({repeat(4, wrong),
               {password(kMember, "demo1234", "Y")},
               repeat(4, wrong),
               {password(kMember, "demo1234", "Y")}})},
        {"the fifth wrong password locks the account, right password or not",
         join({repeat(5, wrong),
               {password(kMember, "demo1234", "1006"), password(kMember, "guess999", "1006")}})},
        {"the lock passes after a minute", join({repeat(5, wrong),
                                                 {wait(59s), password(kMember, "demo1234", "1006")},
                                                 {wait(1s), password(kMember, "demo1234", "Y")}})},
        {"a second lock lasts two minutes",
         join({repeat(5, wrong),
               {wait(60s)},
               repeat(5, wrong),
               {wait(119s), password(kMember, "demo1234", "1006")},
               {wait(1s), password(kMember, "demo1234", "Y")}})},
        {"the member's phone and e-mail address count as the same account",
         join({repeat(3, wrong),
               repeat(2, password("DEMO@quorin.example", "guess999", "1002")),
               {password(kMember, "demo1234", "1006")}})},
        {"one account's lock leaves another alone",
         join({repeat(5, wrong), {password(kColleague, "demo1234", "Y")}})},
        {"an unknown account answers like a known one",
         join({repeat(5, password("13811112222", "guess999", "1002")),
               {password("13811112222", "guess999", "1006")}})},
    });
}

}  // namespace
}  // namespace gateway::testing
