/*
 * Builds the Community from the optional "community" section of the seed document and checks each
 * row against the Seed loaded before it. Free helpers read one typed key at a dotted path and
 * throw CommunityError on a bad value. Reader walks the sections in a fixed order into community_,
 * and parseCommunity turns the error into an Expected failure. Roster rows from the file come
 * first; then addMissingRows gives a generated row to each seed member with a company who has
 * none. Sets shared by both steps keep member ids, phones and linked user ids unique.
 */
#include "CommunitySeed.h"

#include <set>
#include <utility>

#include "Seed.h"

namespace gateway {

namespace {

using nlohmann::json;

// Thrown only inside this file and turned into an Expected failure by parseCommunity.
struct CommunityError {
    // The message with its path first, as parseCommunity returns it.
    std::string reason;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw CommunityError{where + ": " + what};
}

// "community.stays" and 2 give "community.stays[2]".
std::string at(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// The object check lives here, so every helper rejects a row that is not an object. A null value
// is treated like an absent one.
const json* find(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) fail(where, "not an object");
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> optionalText(const json& object, const char* key,
                                        const std::string& where) {
    const json* value = find(object, key, where);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) fail(where + "." + key, "not a text");
    return value->get<std::string>();
}

// Null counts as missing, so a required text cannot be null.
std::string text(const json& object, const char* key, const std::string& where) {
    auto value = optionalText(object, key, where);
    if (!value) fail(where + "." + key, "missing");
    return *value;
}

// The value is returned unnarrowed; callers apply their own range.
std::optional<long long> optionalInteger(const json& object, const char* key,
                                         const std::string& where) {
    const json* value = find(object, key, where);
    if (value == nullptr) return std::nullopt;
    if (!value->is_number_integer()) fail(where + "." + key, "not a whole number");
    return value->get<long long>();
}

// Offsets and counts stay small, so that date arithmetic never overflows.
int smallInteger(const json& object, const char* key, const std::string& where) {
    // The range is checked after the read, so 36501 fails while -36500 passes.
    auto value = optionalInteger(object, key, where);
    if (!value) fail(where + "." + key, "missing");
    if (*value < -36500 || *value > 36500) fail(where + "." + key, "out of range");
    return static_cast<int>(*value);
}

// A missing or null key reads as false; any other non-boolean fails.
bool flag(const json& object, const char* key, const std::string& where) {
    const json* value = find(object, key, where);
    if (value == nullptr) return false;
    if (!value->is_boolean()) fail(where + "." + key, "not true or false");
    return value->get<bool>();
}

// A missing or null list reads as a shared static empty array, so an absent section yields zero
// rows, and the returned reference stays valid after the call.
const json& list(const json& object, const char* key, const std::string& where) {
    static const json empty = json::array();
    const json* value = find(object, key, where);
    if (value == nullptr) return empty;
    if (!value->is_array()) fail(where + "." + key, "not a list");
    return *value;
}

// Missing or null gives nullopt, while an empty list gives an empty vector, so the two stay
// distinct.
std::optional<std::vector<std::string>> optionalTexts(const json& object, const char* key,
                                                      const std::string& where) {
    if (find(object, key, where) == nullptr) return std::nullopt;
    const json& values = list(object, key, where);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i].is_string()) fail(at(where + "." + key, i), "not a text");
        out.push_back(values[i].get<std::string>());
    }
    return out;
}

// The checked "HH:mm" text is kept as is, not converted to minutes.
std::string clockTime(const json& object, const char* key, const std::string& where) {
    std::string value = text(object, key, where);
    if (!isClockTime(value)) fail(where + "." + key, "not \"HH:mm\"");
    return value;
}

std::optional<std::string> optionalClockTime(const json& object, const char* key,
                                             const std::string& where) {
    auto value = optionalText(object, key, where);
    if (value && !isClockTime(*value)) fail(where + "." + key, "not \"HH:mm\"");
    return value;
}

// Server paths start at the root, so that the app can put its gateway host in front.
std::string serverPath(const json& object, const char* key, const std::string& where) {
    // "/img/a.png" passes; "img/a.png" and "" fail.
    std::string value = text(object, key, where);
    if (value.empty() || value[0] != '/') fail(where + "." + key, "not a path starting with /");
    return value;
}

// Missing or null gives nullopt; a present value must pass the same check as serverPath.
std::optional<std::string> optionalServerPath(const json& object, const char* key,
                                              const std::string& where) {
    if (find(object, key, where) == nullptr) return std::nullopt;
    return serverPath(object, key, where);
}

// Each Reader is used once, because read and withoutSection move community_ out.
class Reader {
public:
    // Only a reference to seed is kept, so the Seed must outlive the Reader.
    explicit Reader(const Seed& seed) : seed_(seed) {}

    // Company members must be read before addMissingRows so that rows from the file claim their
    // user ids and phones first. The later sections do not depend on one another.
    Community read(const json& section) {
        const std::string root = "community";
        if (!section.is_object()) fail(root, "not an object");
        readCompanyMembers(list(section, "company_members", root), root + ".company_members");
        addMissingRows();
        readStays(list(section, "stays", root), root + ".stays");
        readDoors(list(section, "doors", root), root + ".doors");
        readFloorManagers(list(section, "floor_managers", root), root + ".floor_managers");
        readNotices(list(section, "notices", root), root + ".notices");
        readVisits(list(section, "visits", root), root + ".visits");
        readFaqs(list(section, "faqs", root), root + ".faqs");
        readEvents(list(section, "events", root), root + ".events");
        readHeadlines(list(section, "headlines", root), root + ".headlines");
        // A missing or null hot_words list leaves the list empty.
        if (auto words = optionalTexts(section, "hot_words", root)) community_.hotWords = *words;
        return std::move(community_);
    }

    // Without a section every member of a company still has a roster row.
    Community withoutSection() {
        addMissingRows();
        return std::move(community_);
    }

private:
    // A linear search of the seed's members by user id.
    const Member* member(std::int64_t userId) const {
        for (const Member& m : seed_.members) {
            if (m.userId == userId) return &m;
        }
        return nullptr;
    }

    bool siteExists(const std::string& id) const {
        for (const Site& site : seed_.sites) {
            if (site.id == id) return true;
        }
        return false;
    }

    bool companyExists(const std::string& id) const {
        for (const Company& company : seed_.companies) {
            if (company.id == id) return true;
        }
        return false;
    }

    // Without an IDENTITY_TYPE table only "ID_CARD" and "PASSPORT" are known; with a table, only
    // its codes are.
    bool identityTypeKnown(const std::string& code) const {
        auto table = seed_.codeTables.find("IDENTITY_TYPE");
        if (table == seed_.codeTables.end()) return code == "ID_CARD" || code == "PASSPORT";
        for (const CodeRow& row : table->second) {
            if (row.code == code) return true;
        }
        return false;
    }

    // The user id is required and must belong to a member of the seed.
    std::int64_t userId(const json& object, const std::string& where) {
        auto id = optionalInteger(object, "user_id", where);
        if (!id) fail(where + ".user_id", "missing");
        if (member(*id) == nullptr) fail(where + ".user_id", "names no member");
        return *id;
    }

    // The site comes from "project_id" and must name a site of the seed.
    std::string siteId(const json& object, const std::string& where) {
        std::string id = text(object, "project_id", where);
        if (!siteExists(id)) fail(where + ".project_id", "names no site");
        return id;
    }

    // Member ids must be non-empty and unique, and the company must exist. A linked user must
    // belong to that same company and may have only one row. Phones, where given, must be unique
    // across rows.
    void readCompanyMembers(const json& rows, const std::string& where) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            CompanyMember row;
            row.memberId = text(rows[i], "member_id", w);
            if (row.memberId.empty()) fail(w + ".member_id", "empty");
            if (!memberIds_.insert(row.memberId).second) fail(w + ".member_id", "used twice");
            row.companyId = text(rows[i], "company_id", w);
            if (!companyExists(row.companyId)) fail(w + ".company_id", "names no company");
            if (auto id = optionalInteger(rows[i], "user_id", w)) {
                const Member* m = member(*id);
                if (m == nullptr) fail(w + ".user_id", "names no member");
                if (m->companyId != row.companyId)
                    fail(w + ".user_id", "a member of another company");
                // linkedMembers_ is also read by addMissingRows, which skips the users recorded
                // here.
                if (!linkedMembers_.insert(*id).second) fail(w + ".user_id", "has two rows");
                row.userId = *id;
            }
            row.name = optionalText(rows[i], "member_name", w);
            row.phone = optionalText(rows[i], "phone", w);
            // A null phone is not recorded, so any number of rows may leave it out.
            if (row.phone && !phones_.insert(*row.phone).second) fail(w + ".phone", "used twice");
            row.email = optionalText(rows[i], "email", w);
            std::string level = text(rows[i], "member_level", w);
            // The level is the text "0" or "1", and "1" marks an administrator.
            if (level != "0" && level != "1") fail(w + ".member_level", "neither \"0\" nor \"1\"");
            row.administrator = level == "1";
            row.identityCardType = optionalText(rows[i], "identity_card_type", w);
            if (row.identityCardType && !identityTypeKnown(*row.identityCardType))
                fail(w + ".identity_card_type", "not in the IDENTITY_TYPE table");
            row.identityCardNumber = optionalText(rows[i], "identity_card_no", w);
            community_.companyMembers.push_back(std::move(row));
        }
    }

    // Seed members without a company or with a row of their own are skipped. Each generated row's
    // phone joins phones_ too, so a clash with any earlier row stops the read; two members with
    // the same phone, empty included, count as a clash.
    void addMissingRows() {
        for (const Member& m : seed_.members) {
            if (m.companyId.empty() || linkedMembers_.count(m.userId)) continue;
            if (!phones_.insert(m.phone).second)
                fail("community.company_members",
                     "the phone of member " + std::to_string(m.userId) + " is another row's");
            CompanyMember row;
            // newMemberId skips any id a row already has, including ids taken from the file.
            row.memberId = community_.newMemberId();
            row.companyId = m.companyId;
            row.userId = m.userId;
            row.name = m.userName;
            row.phone = m.phone;
            // Empty seed texts become absent fields rather than empty strings.
            if (!m.email.empty()) row.email = m.email;
            if (!m.identityCardType.empty()) row.identityCardType = m.identityCardType;
            if (!m.identityCardNumber.empty()) row.identityCardNumber = m.identityCardNumber;
            linkedMembers_.insert(m.userId);
            community_.companyMembers.push_back(std::move(row));
        }
    }

    // A user may have one stay, and its end may not come before its begin. Begin -3 and end 10
    // cover today, so stayOf finds the stay.
    void readStays(const json& rows, const std::string& where) {
        std::set<std::int64_t> staying;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            Stay stay;
            stay.userId = userId(rows[i], w);
            if (!staying.insert(stay.userId).second) fail(w + ".user_id", "has two stays");
            stay.siteId = siteId(rows[i], w);
            stay.beginOffsetDays = smallInteger(rows[i], "begin_offset_days", w);
            stay.endOffsetDays = smallInteger(rows[i], "end_offset_days", w);
            if (stay.endOffsetDays < stay.beginOffsetDays)
                fail(w + ".end_offset_days", "before the beginning");
            stay.phone = optionalText(rows[i], "phone", w);
            stay.cardNumber = optionalText(rows[i], "card_no", w);
            community_.stays.push_back(std::move(stay));
        }
    }

    // A door id must be unique within its site; the same id at two sites is allowed.
    void readDoors(const json& rows, const std::string& where) {
        std::set<std::pair<std::string, std::string>> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            Door door;
            door.siteId = siteId(rows[i], w);
            door.doorId = text(rows[i], "door_id", w);
            if (!seen.insert({door.siteId, door.doorId}).second)
                fail(w + ".door_id", "used twice at the site");
            door.name = text(rows[i], "door_name", w);
            door.staffOnly = flag(rows[i], "staff_only", w);
            community_.doors.push_back(std::move(door));
        }
    }

    // Each site has at most one entry. Every manager field is optional, and the photo must be a
    // server path when given.
    void readFloorManagers(const json& rows, const std::string& where) {
        std::set<std::string> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            SiteManagers site;
            site.siteId = siteId(rows[i], w);
            if (!seen.insert(site.siteId).second) fail(w + ".project_id", "used twice");
            const json& managers = list(rows[i], "managers", w);
            for (std::size_t j = 0; j < managers.size(); ++j) {
                std::string m = at(w + ".managers", j);
                site.managers.push_back({optionalText(managers[j], "manager_name", m),
                                         optionalText(managers[j], "manager_tel", m),
                                         optionalText(managers[j], "manager_email", m),
                                         optionalServerPath(managers[j], "manager_photo", m),
                                         optionalText(managers[j], "floor_name", m)});
            }
            community_.floorManagers.push_back(std::move(site));
        }
    }

    // Message ids must be unique, and each notice must name a seed member.
    void readNotices(const json& rows, const std::string& where) {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            Notice notice;
            notice.messageId = text(rows[i], "message_id", w);
            if (!ids.insert(notice.messageId).second) fail(w + ".message_id", "used twice");
            notice.userId = userId(rows[i], w);
            notice.title = optionalText(rows[i], "message_title", w);
            notice.content = text(rows[i], "message_content", w);
            notice.daysAgo = smallInteger(rows[i], "days_ago", w);
            notice.time = optionalClockTime(rows[i], "time", w);
            community_.notices.push_back(std::move(notice));
        }
    }

    // Nothing here is checked for uniqueness, so one phone may have several visits.
    void readVisits(const json& rows, const std::string& where) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            SeededVisit visit;
            visit.phone = text(rows[i], "phone", w);
            visit.visitorName = optionalText(rows[i], "visitor_name", w);
            visit.siteId = siteId(rows[i], w);
            visit.dayOffset = smallInteger(rows[i], "day_offset", w);
            visit.time = optionalClockTime(rows[i], "time", w);
            visit.status = optionalText(rows[i], "status", w);
            community_.visits.push_back(std::move(visit));
        }
    }

    // Both texts are required.
    void readFaqs(const json& rows, const std::string& where) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            community_.faqs.push_back({text(rows[i], "question", w), text(rows[i], "answer", w)});
        }
    }

    // Event ids must be unique, and the picture and page must be server paths.
    void readEvents(const json& rows, const std::string& where) {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            Event event;
            event.id = text(rows[i], "activty_id", w);
            if (!ids.insert(event.id).second) fail(w + ".activty_id", "used twice");
            event.name = optionalText(rows[i], "activty_name", w);
            event.subName = optionalText(rows[i], "activty_sub_name", w);
            event.picture = serverPath(rows[i], "activty_img_path", w);
            event.description = optionalText(rows[i], "description", w);
            event.location = optionalText(rows[i], "activty_location", w);
            event.startOffsetDays = smallInteger(rows[i], "start_offset_days", w);
            event.startTime = clockTime(rows[i], "start_time", w);
            // "121.473701,31.230416" passes: it has at least twelve characters and its comma sits
            // at index 10.
            event.localCoordinate = optionalText(rows[i], "local_coordinate", w);
            // The app reads the longitude as exactly ten characters.
            if (event.localCoordinate &&
                (event.localCoordinate->size() < 12 || (*event.localCoordinate)[10] != ',')) {
                fail(w + ".local_coordinate", "not \"lng,lat\" with a ten-character longitude");
            }
            event.detailPictures = optionalTexts(rows[i], "details_img_path", w);
            event.page = serverPath(rows[i], "activty_url", w);
            // A missing places key means no limit; a given value must be 1 to 100000.
            if (auto places = optionalInteger(rows[i], "places", w)) {
                if (*places < 1 || *places > 100000) fail(w + ".places", "out of range");
                event.places = static_cast<int>(*places);
            }
            // A missing or null taken_elsewhere stays 0; a given value must not be negative.
            if (find(rows[i], "taken_elsewhere", w) != nullptr) {
                event.takenElsewhere = smallInteger(rows[i], "taken_elsewhere", w);
                if (event.takenElsewhere < 0) fail(w + ".taken_elsewhere", "negative");
            }
            const json& participants = list(rows[i], "participants", w);
            for (std::size_t j = 0; j < participants.size(); ++j) {
                const json& id = participants[j];
                std::string p = at(w + ".participants", j);
                // The integer test comes first, so get is never called on a value that is not a
                // number.
                if (!id.is_number_integer() || member(id.get<std::int64_t>()) == nullptr)
                    fail(p, "names no member");
                event.participants.push_back(id.get<std::int64_t>());
            }
            // With 30 places, 28 taken elsewhere and 3 participants, 31 are taken and the read
            // fails.
            int taken = event.takenElsewhere + static_cast<int>(event.participants.size());
            if (event.places && taken > *event.places) fail(w + ".places", "fewer than taken");
            community_.events.push_back(std::move(event));
        }
    }

    // The title, time and page are required; the summary and picture are optional.
    void readHeadlines(const json& rows, const std::string& where) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string w = at(where, i);
            Headline headline;
            headline.title = text(rows[i], "headlines_title", w);
            headline.summary = optionalText(rows[i], "headlines_summary", w);
            headline.daysAgo = smallInteger(rows[i], "days_ago", w);
            headline.time = clockTime(rows[i], "time", w);
            headline.picture = optionalServerPath(rows[i], "img_path", w);
            headline.page = serverPath(rows[i], "page", w);
            community_.headlines.push_back(std::move(headline));
        }
    }

    const Seed& seed_;
    Community community_;
    // Member ids seen in company_members.
    std::set<std::string> memberIds_;
    // Phones used by rows from the file or by generated rows.
    std::set<std::string> phones_;
    // User ids that already have a roster row.
    std::set<std::int64_t> linkedMembers_;
};

}  // namespace

// "09:30" passes, while "24:00", "12:60" and "9:30" fail.
bool isClockTime(const std::string& text) {
    if (text.size() != 5 || text[2] != ':') return false;
    for (int i : {0, 1, 3, 4}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    int hour = (text[0] - '0') * 10 + (text[1] - '0');
    int minute = (text[3] - '0') * 10 + (text[4] - '0');
    return hour < 24 && minute < 60;
}

// A missing or null section still gives every company member a roster row. Only CommunityError is
// caught; any other exception reaches the caller.
Expected<Community> parseCommunity(const nlohmann::json& document, const Seed& seed) {
    try {
        Reader reader(seed);
        auto section = document.find("community");
        if (section == document.end() || section->is_null()) return reader.withoutSection();
        return reader.read(*section);
    } catch (const CommunityError& error) {
        return Expected<Community>::failure(error.reason);
    }
}

}  // namespace gateway
