#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gateway {

// What the member centre and the community screens show: company rosters, stays at sites,
// doors, floor managers, notices, site visits, questions, events and headlines. Read from the
// seed's "community" section; rosters, notices, sign-ups and repair reports change while the
// gateway runs. Days are kept as offsets from the server's today, so the demo never goes stale.

// One member of a company as the company keeps it; may be a member of the app or not.
struct CompanyMember {
    std::string memberId;
    std::string companyId;
    std::optional<std::int64_t> userId;  // the app member this row is, when there is one
    std::optional<std::string> name;
    std::optional<std::string> phone;
    std::optional<std::string> email;
    bool administrator = false;
    std::optional<std::string> identityCardType;
    std::optional<std::string> identityCardNumber;
};

// A member's current stay at a site; the member's doors there open.
struct Stay {
    std::int64_t userId = 0;
    std::string siteId;
    int beginOffsetDays = 0;
    int endOffsetDays = 0;
    std::optional<std::string> phone;
    std::optional<std::string> cardNumber;
};

struct Door {
    std::string siteId;
    std::string doorId;
    std::string name;
    bool staffOnly = false;  // never opened for members (plant rooms and the like)
};

struct FloorManager {
    std::optional<std::string> name;
    std::optional<std::string> telephone;
    std::optional<std::string> email;
    std::optional<std::string> photo;  // server path
    std::optional<std::string> floorName;
};

// A site's managers; a site without an entry has none to show (answered as null).
struct SiteManagers {
    std::string siteId;
    std::vector<FloorManager> managers;
};

struct Notice {
    std::string messageId;
    std::int64_t userId = 0;
    std::optional<std::string> title;
    std::string content;
    int daysAgo = 0;
    std::optional<std::string> time;  // "HH:mm"; none: the notice has no time
};

// A site visit booked before the gateway started.
struct SeededVisit {
    std::string phone;
    std::optional<std::string> visitorName;
    std::string siteId;
    int dayOffset = 0;
    std::optional<std::string> time;  // none: no time was agreed
    std::optional<std::string> status;
};

struct FaqEntry {
    std::string question;
    std::string answer;
};

struct Event {
    std::string id;
    std::optional<std::string> name;
    std::optional<std::string> subName;
    std::string picture;  // server path; answered as a full address
    std::optional<std::string> description;
    std::optional<std::string> location;
    int startOffsetDays = 0;
    std::string startTime;  // "HH:mm"
    std::optional<std::string> localCoordinate;
    std::optional<std::vector<std::string>> detailPictures;  // server paths
    std::string page;                                        // server path
    std::optional<int> places;                               // none: no limit
    int takenElsewhere = 0;  // places taken by people who are not demo members
    std::vector<std::int64_t> participants;
};

struct Headline {
    std::string title;
    std::optional<std::string> summary;
    int daysAgo = 0;
    std::string time;                    // "HH:mm"
    std::optional<std::string> picture;  // server path
    std::string page;                    // server path; answered as a full address
};

struct RepairReport {
    std::string reportId;
    std::int64_t userId = 0;
    std::string cityId;
    std::string siteId;
    std::string text;
};

struct Community {
    std::vector<CompanyMember> companyMembers;
    std::vector<Stay> stays;
    std::vector<Door> doors;
    std::vector<SiteManagers> floorManagers;
    std::vector<Notice> notices;
    std::vector<SeededVisit> visits;
    std::vector<FaqEntry> faqs;
    std::vector<Event> events;
    std::vector<Headline> headlines;
    std::vector<std::string> hotWords;
    std::vector<RepairReport> repairReports;
    int nextMemberNumber = 3001;  // for the ids of added company members
    int nextReportNumber = 1;

    // "M3001", "M3002", ...: an id no row has.
    std::string newMemberId();
    CompanyMember* companyMember(const std::string& memberId);
    // The row of an app member in a company.
    CompanyMember* rowOf(std::int64_t userId, const std::string& companyId);
    const Stay* stayOf(std::int64_t userId) const;
    const Door* door(const std::string& siteId, const std::string& doorId) const;
    Event* event(const std::string& eventId);
};

}  // namespace gateway
