// Typing and measuring long texts, which must cost time in proportion to the text's length.
// For N characters (default 128,000 and a megabyte):
//  - types them one key press at a time into a one-line field through the driver (as a
//    script's "type" does), measures the text as a one-line label truncating its tail and as a
//    wrapping label, and draws the field;
//  - types N Chinese characters (with punctuation and a line break now and then) into a text
//    view the size of the feedback screen's, asking after every key press for the lines that
//    show, as a window drawing each key press does, then draws the view with Pango.
// Each step runs several rounds and prints its median and spread. A cost that grew with the
// square of the length shows as a jump of about 64 times between the two sizes (the megabyte
// is 8.2 times longer) instead of about 8; the summary lines say whether each goal is met.
//
//   bench_typing [CHARACTERS...]   (default: 128000 1048576)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "driver/UiDriver.h"
#include "render/PangoTextMeasurer.h"
#include "render/Renderer.h"
#include "ui/SimpleTextMeasurer.h"
#include "ui/TextField.h"
#include "ui/TextMeasurer.h"
#include "ui/TextView.h"
#include "ui/Utf8.h"
#include "ui/Window.h"

namespace {

using Steady = std::chrono::steady_clock;

constexpr int kRounds = 3;

double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

struct Timing {
    double median = 0, fastest = 0, slowest = 0;
};

// Runs `step` (which answers whether it did its work) `kRounds` times.
Timing timed(const std::function<bool()>& step) {
    std::vector<double> seconds;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Steady::now();
        if (!step()) {
            std::fprintf(stderr, "a step did not do its work\n");
            std::exit(1);
        }
        seconds.push_back(secondsSince(start));
    }
    std::sort(seconds.begin(), seconds.end());
    return {seconds[seconds.size() / 2], seconds.front(), seconds.back()};
}

void print(const char* what, const Timing& t) {
    std::printf("  %-52s median %8.3f s (%.3f to %.3f)\n", what, t.median, t.fastest, t.slowest);
}

// `pieces` repeated up to `characters` characters.
std::string repeated(const std::vector<std::string>& pieces, size_t characters) {
    std::string text;
    size_t count = 0;
    for (size_t i = 0; count < characters; ++i) {
        for (auto c : ui::Utf8::characters(pieces[i % pieces.size()])) {
            if (count == characters) break;
            text += c;
            ++count;
        }
    }
    return text;
}

// Latin letters with a blank now and then and a Chinese word every so often, so that the
// measurer breaks words, wide characters and multi-byte sequences alike.
std::string latinSample(size_t characters) {
    return repeated({"desk", " ", "会议室", " ", "booking", " "}, characters);
}

// What a member writes in the feedback field: Chinese sentences, their punctuation, a
// paragraph now and then.
std::string chineseSample(size_t characters) {
    return repeated({"会议室的空调太冷了，", "希望能调高一点。", "前台服务很好；",
                     "打印机（三层）经常卡纸。", "\n"},
                    characters);
}

struct Row {
    Timing fieldTyping, truncating, pangoTruncating, wrapping, fieldDrawing, viewTyping,
        viewTypingShown, viewDrawing;
};

Row run(size_t characters) {
    Row row;
    std::printf("%zu characters:\n", characters);
    ui::TextMeasurer::setCurrent(std::make_shared<ui::SimpleTextMeasurer>());
    std::string latin = latinSample(characters);
    auto window = ui::Window::make();
    window->makeKeyAndVisible();
    driver::UiDriver driver(window);

    auto field = std::make_shared<ui::TextField>(ui::Rect(20, 40, 280, 40));
    window->addSubview(field);
    row.fieldTyping = timed([&] {
        field->setText("");
        field->becomeFirstResponder();
        auto typed = driver.typeKeys(latin);
        return typed && typed.value() == characters;
    });
    print("typing into a field", row.fieldTyping);

    ui::Font font = ui::Font::system(15);
    row.truncating = timed([&] {
        auto lines = ui::TextMeasurer::current().lines(field->text(), font, 280, 1,
                                                       ui::LineBreakMode::TruncateTail);
        return lines.size() == 1;
    });
    print("truncating it to a line", row.truncating);
    row.wrapping = timed([&] {
        return ui::TextMeasurer::current().measure(field->text(), font, 280, 0).height > 0;
    });
    print("wrapping it", row.wrapping);

    render::PangoTextMeasurer::install();
    row.pangoTruncating = timed([&] {
        auto lines = ui::TextMeasurer::current().lines(field->text(), font, 280, 1,
                                                       ui::LineBreakMode::TruncateTail);
        return lines.size() == 1;
    });
    print("truncating it to a line with Pango", row.pangoTruncating);
    render::Renderer renderer(2);
    row.fieldDrawing = timed([&] { return !renderer.draw(*field).isEmpty(); });
    print("drawing the field with Pango", row.fieldDrawing);
    field->resignFirstResponder();

    // The feedback screen's text view at 320 pt.
    ui::TextMeasurer::setCurrent(std::make_shared<ui::SimpleTextMeasurer>());
    std::string chinese = chineseSample(characters);
    auto keys = ui::Utf8::characters(chinese);
    auto view = std::make_shared<ui::TextView>(ui::Rect(10, 10, 300, 189));
    view->setFont(ui::Font::system(13));
    window->addSubview(view);
    row.viewTyping = timed([&] {
        view->setText("");
        view->becomeFirstResponder();
        auto typed = driver.typeKeys(chinese);
        return typed && typed.value() == characters;
    });
    print("typing Chinese into a text view", row.viewTyping);
    row.viewTypingShown = timed([&] {
        view->setText("");
        view->becomeFirstResponder();
        size_t shown = 0;
        for (auto key : keys) {
            if (!driver.typeKeys(std::string(key))) return false;
            shown += view->linesInSight().size();
        }
        return view->text().size() == chinese.size() && shown > 0;
    });
    print("the same, its lines in sight after each key press", row.viewTypingShown);

    render::PangoTextMeasurer::install();
    row.viewDrawing = timed([&] {
        // Another measurer wraps the whole text anew, as the first frame with it does.
        render::PangoTextMeasurer::install();
        return !renderer.draw(*view).isEmpty();
    });
    print("drawing the text view with Pango, wrapped anew", row.viewDrawing);
    view->resignFirstResponder();
    ui::TextMeasurer::setCurrent(nullptr);
    return row;
}

void goal(const std::string& what, double measured, const char* unit, double limit) {
    bench::printGoal(what, measured, unit, limit, 3);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    if (sizes.empty()) sizes = {128000, 1048576};
    std::map<size_t, Row> rows;
    for (size_t characters : sizes) rows[characters] = run(characters);

    // Summary: the case (128,000 Chinese characters into the feedback field took 70 s
    // when each key press rebuilt the text), and growth no worse than linear with some slack.
    if (auto it = rows.find(128000); it != rows.end()) {
        goal("typing 128000 Chinese characters into a text view", it->second.viewTyping.median, "s",
             1);
        goal("typing 128000 characters into a field", it->second.fieldTyping.median, "s", 1);
        // A window draws a key press at once: its lines must cost far less than a frame.
        goal("a key press into a text view of up to 128000 characters, with its lines in sight",
             it->second.viewTypingShown.median / 128000 * 1000, "ms", 1);
    }
    if (rows.size() >= 2) {
        const auto& [small, first] = *rows.begin();
        const auto& [large, last] = *rows.rbegin();
        double length = double(large) / double(small);
        auto growth = [&](const char* what, const Timing& a, const Timing& b) {
            goal(std::string(what) + ", time per character from " + std::to_string(small) + " to " +
                     std::to_string(large) + " characters",
                 (b.median / double(large)) / (a.median / double(small)), "x", 2);
        };
        std::printf("(the longer text is %.1f times longer)\n", length);
        growth("typing into a text view", first.viewTyping, last.viewTyping);
        growth("typing into a text view with its lines in sight", first.viewTypingShown,
               last.viewTypingShown);
        growth("typing into a field", first.fieldTyping, last.fieldTyping);
        growth("wrapping", first.wrapping, last.wrapping);
        growth("drawing the text view", first.viewDrawing, last.viewDrawing);
    }
    return 0;
}
