/*
 * Registers three open services that turn the world's community headlines and hot words into rows
 * for the app; none of them reads a member. Each headline row's day is counted back from the
 * context's today, and its link is the gateway's base address joined to the headline's page. The
 * search lowers ASCII letters on both sides, so it ignores case only for Latin letters.
 */
#include "HeadlineServices.h"

#include <algorithm>
#include <cctype>

#include "AnswerValues.h"
#include "FieldReader.h"

namespace gateway {

namespace {

using nlohmann::json;

// The limit is checked before trimming, so blanks around the word count towards it.
constexpr std::size_t kMaxSearchWordBytes = 100;

json headlineRecord(const Headline& headline, const ServiceContext& context) {
    // A headline with daysAgo 3, served on 2026-03-10, shows 2026-03-07 together with its own time
    // of day.
    CivilDate day = context.today().plusDays(-headline.daysAgo);
    return {{"headlines_title", headline.title},
            {"headlines_summary", orNull(headline.summary)},
            {"head_time", dayAndTime(day, headline.time)},
            {"img_path", orNull(headline.picture)},
            {"headlines_link", context.baseAddress + headline.page}};
}

Reply headlines(ServiceContext& context) {
    json rows = json::array();
    for (const Headline& headline : context.world.community().headlines)
        rows.push_back(headlineRecord(headline, context));
    return Reply::success(rows);
}

Reply hotWords(ServiceContext& context) {
    json rows = json::array();
    for (const std::string& word : context.world.community().hotWords)
        rows.push_back({{"hot_word_content", word}});
    return Reply::success(rows);
}

// Going through unsigned char leaves bytes above ASCII unchanged, so other scripts match only byte
// for byte.
std::string asciiLowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Headlines whose title or summary holds the word (Latin letters in any case); results null
// when nothing matches or nothing was asked for, so the app shows its no-result picture.
Reply searchHeadlines(ServiceContext& context) {
    FieldReader fields(context.body);
    auto word = fields.text("hot_word_content");
    // The size is read only once the reader reports all fields well formed, because word is
    // dereferenced there.
    if (!fields.ok() || word->size() > kMaxSearchWordBytes)
        return Reply::failure(ErrorCode::BadField);
    std::string wanted = asciiLowered(trimmed(*word));
    // A word of blanks alone is empty after trimming and answers null, the same as a search with
    // no match.
    if (wanted.empty()) return Reply::success(nullptr);
    json rows = json::array();
    for (const Headline& headline : context.world.community().headlines) {
        bool found = asciiLowered(headline.title).find(wanted) != std::string::npos ||
                     asciiLowered(headline.summary.value_or("")).find(wanted) != std::string::npos;
        if (found) rows.push_back(headlineRecord(headline, context));
    }
    return rows.empty() ? Reply::success(nullptr) : Reply::success(rows);
}

}  // namespace

void HeadlineServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_NEWS_HEADLINE", Access::Open, headlines);
    registry.add("QN_APP_HOT_SEARCH", Access::Open, hotWords);
    registry.add("QN_APP_HOT_SEARCH_LIST", Access::Open, searchHeadlines);
}

}  // namespace gateway
