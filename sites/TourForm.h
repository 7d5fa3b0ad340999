#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/cache/SiteChoice.h"

// What the seven rows of the site-visit form hold (city, site, name, mobile number, e-mail
// address, date, start time) and the rules that fill and check them: the site choice, the
// gateway's visit times still to come on the day shown, the member's picks, and whether a
// booking is on its way. Plain data: the form view asks the gateway, hands the answers and the
// member's typing in, and shows what this decides.
class TourForm {
public:
    enum Row { CityRow = 0, SiteRow, NameRow, PhoneRow, EmailRow, DateRow, TimeRow, kRowCount };
    using Rows = std::array<std::string, kRowCount>;
    using TimeList = std::vector<std::string>;

    static bool isTextRow(int row) { return row == NameRow || row == PhoneRow || row == EmailRow; }

    // The member's name, number and address as their record has them, and today's date.
    void fill(std::string name, std::string phone, std::string email, std::string today);

    // Takes the cities and their sites from the cache and shows these names. With no site list
    // there it runs `ifEmpty` and answers false.
    bool loadSites(const std::function<void()>& ifEmpty, std::string city, std::string site);
    SiteChoice::Offer cityOffer() const { return choice_.cityOffer(); }
    SiteChoice::Offer siteOffer() const { return choice_.siteOffer(); }
    // The member's pick of row `index` of a list shown (see SiteChoice::pick); answers whether
    // the city or the site changed.
    bool pickPlace(const SiteChoice::Offer& shown, size_t index);
    // The site's id as the site list sent it; none for a site the list does not hold.
    std::optional<nlohmann::json> projectId() const { return choice_.projectId(); }

    // The gateway's visit times (each row's "dic_code"; rows without one name none); the time
    // row shows the first still to come on the day shown, or nothing.
    void takeStartTimes(const nlohmann::json& rows);
    const std::optional<TimeList>& startTimes() const { return startTimes_; }
    // The times still possible on the day shown.
    TimeList startTimesLeft() const;

    // A new day starts at its earliest time still to come (every time, while the time row was
    // empty). Answers whether the date changed.
    bool pickDate(const std::string& date);
    // The member's pick of row `index` of the times a picker showed; answers whether it changed.
    bool pickTime(const TimeList& shown, size_t index);
    // A row's value as the member typed it (text rows only) or as the view has it to show.
    void setRow(int row, std::string text);

    // The alert's message for the first fault, in the form's order (time, name, number,
    // address, then a site the list does not hold); none when the visit may be booked.
    std::optional<std::string> refusal() const;
    // The body of the visit booking; none without a site id.
    std::optional<nlohmann::json> visitParameters() const;

    // One booking at a time: false while one is on its way.
    bool beginVisit();
    void endVisit() { visitRunning_ = false; }
    bool isVisitRunning() const { return visitRunning_; }

    const Rows& rows() const { return rows_; }
    const std::string& row(Row row) const { return rows_[row]; }

private:
    void showPlace();

    SiteChoice choice_;
    Rows rows_;
    std::optional<TimeList> startTimes_;
    bool visitRunning_ = false;
};
