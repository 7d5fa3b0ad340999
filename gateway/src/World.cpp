/*
 * Answers look-ups over the seed by linear scan. Each look-up returns a pointer into the seed's
 * vectors, or null or nullopt when nothing matches. It also records new members, visits and
 * suggestions. Member look-ups and addMember hand out pointers and references into seed_.members.
 * Adding a member can move that vector's storage, so these must not be held across addMember.
 */
#include "World.h"

#include <algorithm>
#include <cctype>

namespace gateway {

namespace {

// Visits and suggestions are kept for looking at, not for ever: a loop of requests must not
// grow the demo server without bound.
constexpr std::size_t kKeptRecords = 1000;

template <class T>
void keepBounded(std::vector<T>& records, T record) {
    // Once 1000 records are kept, the oldest one is dropped before the new one is appended, so the
    // size never passes 1000. Erasing at the front shifts every remaining element.
    if (records.size() >= kKeptRecords) records.erase(records.begin());
    records.push_back(std::move(record));
}

// Casting to unsigned char keeps every byte, including non-ASCII ones, in the range std::tolower
// accepts.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

World::World(Seed seed) : seed_(std::move(seed)) {}

const City* World::city(const std::string& id) const {
    for (const City& city : seed_.cities) {
        if (city.id == id) return &city;
    }
    return nullptr;
}

const Site* World::site(const std::string& id) const {
    for (const Site& site : seed_.sites) {
        if (site.id == id) return &site;
    }
    return nullptr;
}

std::optional<ProductRef> World::productByCode(const std::string& siteId,
                                               const std::string& code) const {
    const Site* found = site(siteId);
    if (found == nullptr) return std::nullopt;
    for (const ProductGroup& group : found->groups) {
        for (const Product& product : group.products) {
            // A product matches on either its code or its id. The first match in group order wins.
            if (product.code == code || product.id == code)
                return ProductRef{found, &group, &product};
        }
    }
    return std::nullopt;
}

std::optional<ProductRef> World::productById(const std::string& productId) const {
    for (const Site& site : seed_.sites) {
        for (const ProductGroup& group : site.groups) {
            for (const Product& product : group.products) {
                if (product.id == productId) return ProductRef{&site, &group, &product};
            }
        }
    }
    return std::nullopt;
}

std::string World::className(const std::string& code) const {
    // Large classes are searched before small ones, so a code present in both gets its large-class
    // name.
    for (const auto* classes : {&seed_.largeClasses, &seed_.smallClasses}) {
        for (const ProductClass& c : *classes) {
            if (c.code == code) return c.name;
        }
    }
    return code;
}

const std::vector<CodeRow>* World::codeTable(const std::string& kind) const {
    auto it = seed_.codeTables.find(kind);
    return it == seed_.codeTables.end() ? nullptr : &it->second;
}

const Company* World::company(const std::string& id) const {
    for (const Company& company : seed_.companies) {
        if (company.id == id) return &company;
    }
    return nullptr;
}

Company* World::company(const std::string& id) {
    for (Company& company : seed_.companies) {
        if (company.id == id) return &company;
    }
    return nullptr;
}

Member* World::memberById(std::int64_t userId) {
    for (Member& m : seed_.members) {
        if (m.userId == userId) return &m;
    }
    return nullptr;
}

Member* World::memberByLogin(const std::string& login) {
    // Without this check, an empty login would match a member whose account or phone is empty.
    if (login.empty()) return nullptr;
    std::string email = lowered(login);
    for (Member& m : seed_.members) {
        // Account and phone must match exactly. Only the e-mail comparison ignores letter case, so
        // a login that differs from the stored address only in case still signs in.
        if (m.account == login || m.phone == login) return &m;
        if (!m.email.empty() && lowered(m.email) == email) return &m;
    }
    return nullptr;
}

Member* World::memberByPhone(const std::string& phone) {
    for (Member& m : seed_.members) {
        if (m.phone == phone || m.account == phone) return &m;
    }
    return nullptr;
}

Member& World::addMember(const std::string& phone, const std::string& passwordDigest) {
    std::int64_t next = 10001;
    // The new id is one past the highest existing id, and never below 10001. Members 10001 and
    // 10007 give 10008, and an empty list gives 10001.
    for (const Member& m : seed_.members) next = std::max(next, m.userId + 1);
    Member member;
    member.userId = next;
    member.account = phone;
    member.phone = phone;
    member.passwordDigest = passwordDigest;
    // The name ends with the last four characters of the phone: "13800001234" gives "会员1234". A
    // phone shorter than four characters is used whole.
    member.userName = "会员" + phone.substr(phone.size() >= 4 ? phone.size() - 4 : 0);
    member.identityCardType = "ID_CARD";
    // push_back can reallocate, so Member pointers obtained before this call may no longer be
    // valid after it.
    seed_.members.push_back(std::move(member));
    return seed_.members.back();
}

void World::addVisit(Visit visit) {
    keepBounded(visits_, std::move(visit));
}

void World::addSuggestion(Suggestion suggestion) {
    keepBounded(suggestions_, std::move(suggestion));
}

}  // namespace gateway
