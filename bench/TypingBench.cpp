// Typing and measuring long texts, which must cost time in proportion to the text's length.
// Types N characters one key press at a time into a field through the driver (as a script's
// "type" does), then measures the text as a one-line label truncating its tail and as a
// wrapping label, and draws the field. Prints the time of each step for 128,000 characters and
// for a megabyte; a cost that grew with the square of the length shows as an eightfold jump
// between the two rows of each step (the megabyte is eight times longer).
//
//   bench_typing [CHARACTERS...]   (default: 128000 1048576)
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "ui/Window.h"

namespace {

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

// Latin letters with a blank now and then and a Chinese word every so often, so that the
// measurer breaks words, wide characters and multi-byte sequences alike.
std::string sampleText(size_t characters) {
    static const std::vector<std::string> pieces = {"desk", " ", "会议室", " ", "booking", " "};
    std::string text;
    size_t count = 0;
    for (size_t i = 0; count < characters; ++i) {
        const std::string& piece = pieces[i % pieces.size()];
        for (size_t at = 0; at < piece.size() && count < characters;) {
            size_t length = (static_cast<unsigned char>(piece[at]) >= 0xE0) ? 3 : 1;
            text.append(piece, at, length);
            at += length;
            ++count;
        }
    }
    return text;
}

// The seconds each step took for one length.
struct Steps {
    size_t characters = 0;
    double typing = 0, truncating = 0, wrapping = 0, drawing = 0;
};

Steps run(size_t characters) {
    std::string text = sampleText(characters);
    auto window = ui::Window::make();
    window->makeKeyAndVisible();
    auto field = std::make_shared<ui::TextField>(ui::Rect(20, 40, 280, 40));
    window->addSubview(field);
    field->becomeFirstResponder();
    driver::UiDriver driver(window);

    auto start = Steady::now();
    auto typed = driver.typeKeys(text);
    double typing = secondsSince(start);
    if (!typed || typed.value() != characters) {
        std::fprintf(stderr, "typing stopped after %zu characters\n", typed ? typed.value() : 0);
        std::exit(1);
    }

    ui::TextMeasurer::setCurrent(std::make_shared<ui::SimpleTextMeasurer>());
    ui::Font font = ui::Font::system(15);
    start = Steady::now();
    auto oneLine = ui::TextMeasurer::current().lines(field->text(), font, 280, 1,
                                                     ui::LineBreakMode::TruncateTail);
    double truncating = secondsSince(start);
    start = Steady::now();
    auto wrapped = ui::TextMeasurer::current().measure(field->text(), font, 280, 0);
    double wrapping = secondsSince(start);

    render::PangoTextMeasurer::install();
    start = Steady::now();
    auto pangoLine = ui::TextMeasurer::current().lines(field->text(), font, 280, 1,
                                                       ui::LineBreakMode::TruncateTail);
    double pangoTruncating = secondsSince(start);
    render::Renderer renderer(2);
    start = Steady::now();
    renderer.draw(*field);
    double drawing = secondsSince(start);

    std::printf(
        "%9zu characters: typing %8.3f s, truncating %7.3f s (Pango %7.3f s), "
        "wrapping %7.3f s (%.0f pt high), drawing the field %7.3f s\n",
        characters, typing, truncating, pangoTruncating, wrapping, wrapped.height, drawing);
    if (oneLine.size() != 1 || pangoLine.size() != 1) std::exit(1);
    field->resignFirstResponder();
    ui::TextMeasurer::setCurrent(nullptr);
    return {characters, typing, pangoTruncating, wrapping, drawing};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    if (sizes.empty()) sizes = {128000, 1048576};
    std::vector<Steps> runs;
    for (size_t characters : sizes) runs.push_back(run(characters));
    // In proportion to the length: eight times the text costs eight times the time, give or
    // take (a cost that grew with the square would cost 64 times).
    if (runs.size() >= 2 && runs.front().characters > 0) {
        const Steps& small = runs.front();
        const Steps& large = runs.back();
        double longer = double(large.characters) / double(small.characters);
        auto growth = [&](double a, double b) { return a > 0 ? b / a / longer : 0; };
        const char* unit = "x linear";
        bench::printGoal("typing, time against length", growth(small.typing, large.typing), unit,
                         2);
        bench::printGoal("truncating a line (Pango), time against length",
                         growth(small.truncating, large.truncating), unit, 2);
        bench::printGoal("wrapping, time against length", growth(small.wrapping, large.wrapping),
                         unit, 2);
        bench::printGoal("drawing the field, time against length",
                         growth(small.drawing, large.drawing), unit, 2);
    }
    return 0;
}
