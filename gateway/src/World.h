#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CivilDate.h"
#include "Commerce.h"
#include "Seed.h"

namespace gateway {

// One workplace with the site and group it belongs to.
struct ProductRef {
    const Site* site = nullptr;
    const ProductGroup* group = nullptr;
    const Product* product = nullptr;
};

struct Visit {
    std::string name;
    std::string telephone;
    std::string email;
    std::string projectId;
    std::string date;
    std::string time;
};

struct Suggestion {
    std::int64_t userId = 0;
    std::string content;
    std::string time;
};

// The demo world: the seed plus everything members changed since start (registrations,
// profiles, passwords, visits, suggestions). Kept in memory only. Not locked itself: the
// server serialises every service under one lock.
class World {
public:
    explicit World(Seed seed);

    const Seed& seed() const { return seed_; }
    Community& community() { return seed_.community; }

    const City* city(const std::string& id) const;
    const Site* site(const std::string& id) const;
    std::optional<ProductRef> productByCode(const std::string& siteId,
                                            const std::string& code) const;
    std::optional<ProductRef> productById(const std::string& productId) const;
    // The name of a large or small product class, or the code itself.
    std::string className(const std::string& code) const;
    const std::vector<CodeRow>* codeTable(const std::string& kind) const;
    const Company* company(const std::string& id) const;

    Member* memberById(std::int64_t userId);
    // Sign-in by account, phone or e-mail address (the login field takes either).
    Member* memberByLogin(const std::string& login);
    Member* memberByPhone(const std::string& phone);
    Member& addMember(const std::string& phone, const std::string& passwordDigest);

    void addVisit(Visit visit);
    const std::vector<Visit>& visits() const { return visits_; }
    void addSuggestion(Suggestion suggestion);
    const std::vector<Suggestion>& suggestions() const { return suggestions_; }

    // Orders, bills and cash accounts: a company's balance changes with them.
    Company* company(const std::string& id);
    Commerce& commerce() { return commerce_; }
    const Commerce& commerce() const { return commerce_; }

private:
    Seed seed_;
    std::vector<Visit> visits_;
    std::vector<Suggestion> suggestions_;
    Commerce commerce_;
};

}  // namespace gateway
