/*
 * Gateway services for accounts: install registers the user info service for signed-in members and
 * three open services for sending a verification code, registering and resetting a password. Each
 * handler reads its fields with a FieldReader and answers BadField before anything else when a
 * field is missing or malformed. Only after that does it consult the member records in
 * context.world and the verification codes in context.sessions. codeRefusal turns a code check's
 * verdict into a reply, so registration and reset refuse a wrong or locked code the same way.
 */
#include "AuthServices.h"

#include "Crypto.h"
#include "FieldReader.h"

namespace gateway {

namespace {

Reply userInfoService(ServiceContext& context) {
    return Reply::success(AuthServices::userInfo(context.member(), context.world));
}

Reply getCode(ServiceContext& context) {
    FieldReader fields(context.body);
    auto phone = fields.text("account");
    // fields.ok() is tested first, so *phone is dereferenced only when the field was read.
    if (!fields.ok() || !AuthServices::isPhoneNumber(*phone))
        return Reply::failure(ErrorCode::BadField);
    // Answered alike for known and unknown numbers, and never with the code itself.
    if (!context.sessions.sendVerifyCode(*phone, context.now))
        return Reply::failure(ErrorCode::TooManyTries);
    return Reply::success("验证码已发送");
}

Reply registerMember(ServiceContext& context) {
    FieldReader fields(context.body);
    auto phone = fields.text("phone_num");
    auto digest = fields.text("login_pwd");
    auto code = fields.filledText("identify_code");
    if (!fields.ok() || !AuthServices::isPhoneNumber(*phone) || !crypto::looksLikeDigest(*digest)) {
        return Reply::failure(ErrorCode::BadField);
    }
    // An already registered phone is refused before useVerifyCode is called.
    if (context.world.memberByPhone(*phone) != nullptr)
        return Reply::failure(ErrorCode::PhoneRegistered);
    if (auto refusal =
            AuthServices::codeRefusal(context.sessions.useVerifyCode(*phone, *code, context.now))) {
        return *refusal;
    }
    context.world.addMember(*phone, *digest);
    return Reply::success("注册成功，请登录");
}

Reply resetPassword(ServiceContext& context) {
    FieldReader fields(context.body);
    auto phone = fields.text("phone");
    auto digest = fields.text("new_pwd");
    auto code = fields.filledText("identify_code");
    if (!fields.ok() || !AuthServices::isPhoneNumber(*phone) || !crypto::looksLikeDigest(*digest)) {
        return Reply::failure(ErrorCode::BadField);
    }
    Member* member = context.world.memberByPhone(*phone);
    // An unknown phone is refused before useVerifyCode is called.
    if (member == nullptr) return Reply::failure(ErrorCode::WrongCredentials);
    if (auto refusal =
            AuthServices::codeRefusal(context.sessions.useVerifyCode(*phone, *code, context.now))) {
        return *refusal;
    }
    // The new digest replaces the old one, and then the member's tokens are revoked.
    member->passwordDigest = *digest;
    context.sessions.revokeTokensOf(member->userId);
    return Reply::success("密码已重置，请重新登录");
}

}  // namespace

std::optional<Reply> AuthServices::codeRefusal(CodeVerdict verdict) {
    switch (verdict) {
        case CodeVerdict::Right:
            return std::nullopt;
        case CodeVerdict::Wrong:
            return Reply::failure(ErrorCode::WrongVerifyCode);
        case CodeVerdict::Locked:
            return Reply::failure(ErrorCode::TooManyTries);
    }
    // Reached only for a verdict outside the three named values, which is refused like a wrong
    // code.
    return Reply::failure(ErrorCode::WrongVerifyCode);
}

bool AuthServices::isPhoneNumber(const std::string& text) {
    // The text must be exactly eleven bytes, all '0' to '9': "12345678901" passes, while
    // "+1234567890" and a ten-digit text do not.
    return text.size() == 11 && text.find_first_not_of("0123456789") == std::string::npos;
}

nlohmann::json AuthServices::userInfo(const Member& member, const World& world) {
    // A member whose companyId names no company gets null company_id and company_name.
    const Company* company = world.company(member.companyId);
    auto orNull = [](const std::optional<std::string>& value) {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    return {
        {"user_id", member.userId},
        {"account", member.account},
        {"phone", member.phone},
        {"user_name", member.userName},
        {"email", member.email},
        {"identity_card_type", member.identityCardType},
        {"identity_card_number", member.identityCardNumber},
        {"company_id", company ? nlohmann::json(company->id) : nlohmann::json(nullptr)},
        {"company_name", company ? nlohmann::json(company->name) : nlohmann::json(nullptr)},
        {"personal_img", orNull(member.personalImg)},
    };
}

void AuthServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_USER_INFO", Access::Member, userInfoService);
    registry.add("QN_APP_GET_CODE", Access::Open, getCode);
    registry.add("QN_APP_USER_REG", Access::Open, registerMember);
    registry.add("QN_APP_PWD_RESET", Access::Open, resetPassword);
}

}  // namespace gateway
