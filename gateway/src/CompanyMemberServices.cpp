#include "CompanyMemberServices.h"

#include <algorithm>
#include <regex>

#include "AnswerValues.h"
#include "AuthServices.h"
#include "FieldReader.h"
#include "Paging.h"

namespace gateway {

namespace {

using nlohmann::json;

constexpr std::size_t kPageSize = 10;
constexpr std::size_t kMaxNameBytes = 96;
constexpr std::size_t kMaxEmailBytes = 128;
constexpr std::size_t kMaxCardNumberBytes = 32;
// A loop of additions must not grow the demo server without bound.
constexpr std::size_t kMaxRowsPerCompany = 1000;

// The caller's own row in the caller's company; none without a company.
CompanyMember* ownRow(ServiceContext& context) {
    Member& me = context.member();
    if (me.companyId.empty()) return nullptr;
    return context.world.community().rowOf(me.userId, me.companyId);
}

// Identity numbers are shown to the company's administrators and to the member they belong to.
json memberRecord(const CompanyMember& row, std::int64_t viewer, bool viewerAdministers) {
    bool mine = row.userId == viewer;
    bool showCard = viewerAdministers || mine;
    return {{"member_id", row.memberId},
            {"member_name", orNull(row.name)},
            {"phone", orNull(row.phone)},
            {"email", orNull(row.email)},
            {"member_level", row.administrator ? "1" : "0"},
            {"is_myself", mine ? "Y" : "N"},
            {"identity_card_no", showCard ? orNull(row.identityCardNumber) : json(nullptr)},
            {"identity_card_type", showCard ? orNull(row.identityCardType) : json(nullptr)}};
}

Reply memberList(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    auto page = Page::read(context.body, kPageSize);
    if (!fields.ok() || !page) return Reply::failure(ErrorCode::BadField);
    Member& me = context.member();
    // The token decides whose company is listed; a user_id of someone else is refused.
    if (*userId != me.userId) return Reply::failure(ErrorCode::NotSignedIn);

    json rows = json::array();
    // The caller's own row comes first, so that the first page tells the app the caller's level.
    if (const CompanyMember* own = ownRow(context)) {
        rows.push_back(memberRecord(*own, me.userId, own->administrator));
        for (const CompanyMember& row : context.world.community().companyMembers) {
            if (row.companyId == own->companyId && &row != own)
                rows.push_back(memberRecord(row, me.userId, own->administrator));
        }
    }
    return Reply::success({{"members", page->slice(rows)}});
}

// The caller's row when the caller administers a company; none otherwise.
CompanyMember* administratorRow(ServiceContext& context) {
    CompanyMember* own = ownRow(context);
    return own != nullptr && own->administrator ? own : nullptr;
}

Reply removeMember(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    auto memberId = fields.id("member_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    if (*userId != context.member().userId) return Reply::failure(ErrorCode::NotSignedIn);
    CompanyMember* admin = administratorRow(context);
    if (admin == nullptr) return Reply::failure(ErrorCode::NotAllowed);

    Community& community = context.world.community();
    CompanyMember* target = community.companyMember(*memberId);
    // Members of other companies are answered like members that do not exist.
    if (target == nullptr || target->companyId != admin->companyId)
        return Reply::failure(ErrorCode::UnknownRecord);
    // Administrators leave a company through another administrator.
    if (target == admin) return Reply::failure(ErrorCode::NotAllowed);

    if (target->userId) {
        Member* account = context.world.memberById(*target->userId);
        if (account != nullptr && account->companyId == target->companyId)
            account->companyId.clear();
    }
    std::string removed = target->memberId;
    std::erase_if(community.companyMembers,
                  [&](const CompanyMember& row) { return row.memberId == removed; });
    return Reply::success("成员已移除");
}

bool knownIdentityType(const World& world, const std::string& code) {
    if (const auto* table = world.codeTable("IDENTITY_TYPE")) {
        return std::any_of(table->begin(), table->end(),
                           [&](const CodeRow& row) { return row.code == code; });
    }
    return code == "ID_CARD" || code == "PASSPORT";
}

bool isEmail(const std::string& text) {
    static const std::regex pattern(
        R"(^[A-Z0-9a-z._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)*\.[A-Za-z]{2,}$)");
    return text.size() <= kMaxEmailBytes && std::regex_match(text, pattern);
}

// The values of an addition or change as sent; none for a key that was absent or null.
struct MemberValues {
    std::optional<std::string> name;
    std::optional<std::string> phone;
    std::optional<std::string> email;
    std::optional<std::string> cardNumber;
    std::optional<std::string> cardType;
    std::optional<bool> administrator;
};

// Reads and checks the values that were sent; none when one of them is malformed.
std::optional<MemberValues> readValues(FieldReader& fields, const World& world) {
    MemberValues values;
    auto name = fields.optionalText("member_name");
    auto phone = fields.optionalText("phone");
    auto email = fields.optionalText("email");
    auto cardNumber = fields.optionalText("identity_card_no");
    auto cardType = fields.optionalText("identity_card_type");
    auto level = fields.optionalText("member_level");
    if (!fields.ok()) return std::nullopt;
    if (name) {
        values.name = trimmed(*name);
        if (values.name->empty() || values.name->size() > kMaxNameBytes) return std::nullopt;
    }
    if (phone) {
        values.phone = trimmed(*phone);
        if (!AuthServices::isPhoneNumber(*values.phone)) return std::nullopt;
    }
    if (email) {
        values.email = trimmed(*email);
        if (!isEmail(*values.email)) return std::nullopt;
    }
    if (cardNumber) {
        values.cardNumber = trimmed(*cardNumber);
        if (values.cardNumber->empty() || values.cardNumber->size() > kMaxCardNumberBytes)
            return std::nullopt;
    }
    if (cardType) {
        values.cardType = trimmed(*cardType);
        if (!knownIdentityType(world, *values.cardType)) return std::nullopt;
    }
    if (level) {
        if (*level != "0" && *level != "1") return std::nullopt;
        values.administrator = *level == "1";
    }
    return values;
}

// True when the phone is taken by a company row other than `except`, or by an app member who
// belongs to a company.
bool phoneTaken(ServiceContext& context, const std::string& phone, const CompanyMember* except) {
    for (const CompanyMember& row : context.world.community().companyMembers) {
        if (&row != except && row.phone == phone) return true;
    }
    const Member* account = context.world.memberByPhone(phone);
    if (account == nullptr || account->companyId.empty()) return false;
    return except == nullptr || except->userId != account->userId;
}

Reply addMember(ServiceContext& context, const CompanyMember& admin, const MemberValues& values) {
    if (!values.name || !values.phone || !values.email || !values.cardNumber || !values.cardType ||
        !values.administrator) {
        return Reply::failure(ErrorCode::BadField);
    }
    Community& community = context.world.community();
    if (phoneTaken(context, *values.phone, nullptr))
        return Reply::failure(ErrorCode::PhoneRegistered);
    std::size_t rows =
        std::count_if(community.companyMembers.begin(), community.companyMembers.end(),
                      [&](const CompanyMember& row) { return row.companyId == admin.companyId; });
    if (rows >= kMaxRowsPerCompany) return Reply::failure(ErrorCode::NotAllowed);

    CompanyMember row;
    row.memberId = community.newMemberId();
    row.companyId = admin.companyId;
    row.name = values.name;
    row.phone = values.phone;
    row.email = values.email;
    row.identityCardNumber = values.cardNumber;
    row.identityCardType = values.cardType;
    row.administrator = *values.administrator;
    // A member of the app without a company joins the company with the row.
    if (Member* account = context.world.memberByPhone(*values.phone)) {
        account->companyId = admin.companyId;
        row.userId = account->userId;
    }
    community.companyMembers.push_back(std::move(row));
    return Reply::success("成员已添加");
}

Reply changeMember(ServiceContext& context, const CompanyMember& admin, CompanyMember& target,
                   const MemberValues& values) {
    if (values.phone && values.phone != target.phone && phoneTaken(context, *values.phone, &target))
        return Reply::failure(ErrorCode::PhoneRegistered);
    if (values.administrator.has_value() && !*values.administrator && target.administrator) {
        // A company keeps at least one administrator.
        const auto& rows = context.world.community().companyMembers;
        bool another = std::any_of(rows.begin(), rows.end(), [&](const CompanyMember& row) {
            return row.companyId == admin.companyId && row.administrator && &row != &target;
        });
        if (!another) return Reply::failure(ErrorCode::NotAllowed);
    }
    if (values.name) target.name = values.name;
    if (values.phone) target.phone = values.phone;
    if (values.email) target.email = values.email;
    if (values.cardNumber) target.identityCardNumber = values.cardNumber;
    if (values.cardType) target.identityCardType = values.cardType;
    if (values.administrator) target.administrator = *values.administrator;
    return Reply::success("成员信息已保存");
}

// An empty "member_id" adds a member; a member's id changes that member. Values the app sends
// as null (a row without an e-mail address, say) leave the stored value as it is.
Reply addOrChangeMember(ServiceContext& context) {
    FieldReader fields(context.body);
    auto userId = fields.userId("user_id");
    auto memberId = fields.optionalText("member_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    auto values = readValues(fields, context.world);
    if (!values) return Reply::failure(ErrorCode::BadField);
    if (*userId != context.member().userId) return Reply::failure(ErrorCode::NotSignedIn);
    CompanyMember* admin = administratorRow(context);
    if (admin == nullptr) return Reply::failure(ErrorCode::NotAllowed);

    std::string id = trimmed(memberId.value_or(""));
    if (id.empty()) return addMember(context, *admin, *values);
    CompanyMember* target = context.world.community().companyMember(id);
    if (target == nullptr || target->companyId != admin->companyId)
        return Reply::failure(ErrorCode::UnknownRecord);
    return changeMember(context, *admin, *target, *values);
}

}  // namespace

void CompanyMemberServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_MEMBER_INFO", Access::Member, memberList);
    registry.add("QN_APP_MEMBER_REMOVE", Access::Member, removeMember);
    registry.add("QN_APP_MEMBER_ADD_CHANGE", Access::Member, addOrChangeMember);
}

}  // namespace gateway
