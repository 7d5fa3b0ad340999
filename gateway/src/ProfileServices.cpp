/*
 * Registers five handlers for a member's own data and the about address. Each handler reads its
 * fields with a FieldReader and checks ok() before dereferencing any of them. It then refuses a
 * user id that differs from the token's member and changes that Member record in place.
 */
#include "ProfileServices.h"

#include <algorithm>

#include "AuthServices.h"
#include "Crypto.h"
#include "FieldReader.h"

namespace gateway {

namespace {

// Long enough for any real entry, short enough that nobody stores a novel in a nickname.
constexpr std::size_t kMaxNameBytes = 96;
// Byte counts, not characters, so multibyte text reaches the limit sooner.
constexpr std::size_t kMaxEmailBytes = 128;
constexpr std::size_t kMaxCardNumberBytes = 32;
constexpr std::size_t kMaxSuggestionBytes = 8000;

// A code table named IDENTITY_TYPE, when the world has one, lists the allowed codes; without it
// only the two built-in codes pass.
bool knownIdentityType(const World& world, const std::string& code) {
    if (const auto* table = world.codeTable("IDENTITY_TYPE")) {
        return std::any_of(table->begin(), table->end(),
                           [&](const CodeRow& row) { return row.code == code; });
    }
    return code == "ID_CARD" || code == "PASSPORT";
}

Reply changeProfile(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    auto userName = fields.filledText("user_name");
    auto phoneText = fields.text("phone");
    auto verifyCode = fields.optionalText("verify_code");
    auto cardType = fields.optionalText("identity_card_type");
    auto cardNumber = fields.optionalText("identity_card_number");
    auto email = fields.optionalText("email");
    // Until ok() holds, the optionals may be empty, so nothing below is read before this check.
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);

    Member& member = context.member();
    // The token decides whose record changes; a user_id of someone else is refused.
    if (*userId != member.userId) return Reply::failure(ErrorCode::NotSignedIn);

    std::string phone = trimmed(*phoneText);
    std::string type = trimmed(cardType.value_or(""));
    // A missing or blank card type is stored as ID_CARD and still goes through the type check
    // below.
    if (type.empty()) type = "ID_CARD";
    std::string number = trimmed(cardNumber.value_or(""));
    std::string mail = trimmed(email.value_or(""));
    // Every limit is checked before any field is written, so a refused request leaves the record
    // unchanged.
    if (userName->size() > kMaxNameBytes || number.size() > kMaxCardNumberBytes ||
        mail.size() > kMaxEmailBytes || !knownIdentityType(context.world, type)) {
        return Reply::failure(ErrorCode::BadField);
    }

    // The phone check, holder lookup and code check run only for a new number, so an unchanged
    // phone needs no verify code.
    bool phoneChanges = phone != member.phone;
    if (phoneChanges) {
        if (!AuthServices::isPhoneNumber(phone)) return Reply::failure(ErrorCode::BadField);
        Member* holder = context.world.memberByPhone(phone);
        if (holder != nullptr && holder->userId != member.userId) {
            return Reply::failure(ErrorCode::PhoneRegistered);
        }
        // The code is spent only after the number passed both checks above, so a malformed or
        // taken number does not use it up.
        if (auto refusal = AuthServices::codeRefusal(context.sessions.useVerifyCode(
                phone, trimmed(verifyCode.value_or("")), context.now))) {
            return *refusal;
        }
        // An account that was the old phone number follows the phone; any other account name stays
        // as it is.
        if (member.account == member.phone) member.account = phone;
        member.phone = phone;
    }
    member.userName = *userName;
    member.identityCardType = type;
    member.identityCardNumber = number;
    member.email = mail;
    // A changed phone gets a different message, which asks the member to sign in again.
    return Reply::success(phoneChanges ? "手机号已更换，请重新登录" : "个人资料已保存");
}

// Accepts only JPEG or PNG, recognised by their leading signature bytes, whatever type the client
// claims.
Reply changePortrait(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    auto encoded = fields.text("img_binary");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    Member& member = context.member();
    if (*userId != member.userId) return Reply::failure(ErrorCode::NotSignedIn);

    auto bytes = crypto::base64Decode(*encoded);
    if (!bytes) return Reply::failure(ErrorCode::BadField);
    std::string contentType;
    std::string extension;
    // The size checks come first so that compare never reads past short data.
    if (bytes->size() >= 3 && bytes->compare(0, 3, "\xFF\xD8\xFF") == 0) {
        contentType = "image/jpeg";
        extension = "jpg";
    } else if (bytes->size() >= 8 && bytes->compare(0, 8, "\x89PNG\r\n\x1A\n") == 0) {
        contentType = "image/png";
        extension = "png";
    } else {
        return Reply::failure(ErrorCode::BadField);
    }
    // The portrait bytes are moved into the upload store, and what it returns is kept as the
    // member's picture reference.
    member.personalImg =
        context.uploads.storePortrait(member.userId, std::move(*bytes), contentType, extension);
    return Reply::success("头像已更新");
}

// Both passwords arrive as digests. The new one must pass looksLikeDigest before anything is
// compared.
Reply changePassword(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    auto oldDigest = fields.text("old_psw");
    auto newDigest = fields.text("new_psw");
    if (!fields.ok() || !crypto::looksLikeDigest(*newDigest))
        return Reply::failure(ErrorCode::BadField);
    Member& member = context.member();
    if (*userId != member.userId) return Reply::failure(ErrorCode::NotSignedIn);
    // A constant-time comparison of the old digest, so response timing does not reveal how much of
    // it matched.
    if (!crypto::constantTimeEquals(*oldDigest, member.passwordDigest)) {
        return Reply::failure(ErrorCode::WrongCredentials);
    }
    member.passwordDigest = *newDigest;
    // Revoking the member's tokens ends every existing session, which matches the reply asking for
    // a new sign-in.
    context.sessions.revokeTokensOf(member.userId);
    return Reply::success("密码已修改，请重新登录");
}

Reply suggest(ServiceContext& context) {
    FieldReader fields(context.body);
    // This service names the id member_id, while the others use user_id.
    auto userId = fields.userId("member_id");
    auto content = fields.filledText("suggest_content");
    auto time = fields.optionalText("time");
    if (!fields.ok() || content->size() > kMaxSuggestionBytes)
        return Reply::failure(ErrorCode::BadField);
    if (*userId != context.member().userId) return Reply::failure(ErrorCode::NotSignedIn);
    // A missing time is stored as an empty string.
    context.world.addSuggestion({*userId, *content, time.value_or("")});
    return Reply::success("感谢您的意见，我们会尽快处理");
}

Reply about(ServiceContext& context) {
    // Registered as Open, so it answers without a signed-in member.
    return Reply::success({{"about_url", context.world.seed().aboutUrl}});
}

}  // namespace

// Every handler except about requires a signed-in member.
void ProfileServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_USERINFO_CHANGE", Access::Member, changeProfile);
    registry.add("QN_APP_USERINFO_ICON", Access::Member, changePortrait);
    registry.add("QN_APP_PWD_CHANGE", Access::Member, changePassword);
    registry.add("QN_APP_SUGGEST", Access::Member, suggest);
    registry.add("QN_APP_ABOUT_QN", Access::Open, about);
}

}  // namespace gateway
