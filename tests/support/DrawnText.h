#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/TextMeasurer.h"
#include "ui/View.h"

namespace drawntext {

// What the clipping views from the window down to a view let show of it, in the window: all of
// them; the scrolling ones (a row scrolled half out of its list is cut by the list, as it
// should be); and the others with the window's own edges.
struct Clips {
    ui::Rect visible, scrolled, unscrolled;
    // What they let show of `view`'s subviews.
    Clips inside(const ui::View& view) const;
};

}  // namespace drawntext

// Where a text is drawn, as the renderer draws it, measured by the current text measurer: one
// box a line, as wide as the line measures and one em tall (the glyphs' height, centred in the
// line), in window coordinates. Checks of what a screen shows compare these, not the frames
// of the views that hold the texts, which say nothing of a text that runs past them.
struct DrawnText {
    const ui::View* view = nullptr;
    std::string text;
    std::vector<ui::Rect> lines;
    // Where the view lets its text go: a label's bounds; a field's text area, kept clear of
    // the field's border.
    ui::Rect room;
    // Whether some of the text is left out (cut to an ellipsis, or lines that do not fit).
    bool truncated = false;
    drawntext::Clips clips;
};

namespace drawntext {

inline ui::Rect intersection(ui::Rect a, ui::Rect b) {
    double x = std::max(a.x(), b.x()), y = std::max(a.y(), b.y());
    double right = std::min(a.maxX(), b.maxX()), bottom = std::min(a.maxY(), b.maxY());
    return {x, y, std::max(0.0, right - x), std::max(0.0, bottom - y)};
}

// Larger than any screen: what a view shows before any clipping ancestor.
inline ui::Rect everywhere() {
    return {-1e6, -1e6, 2e6, 2e6};
}

inline double area(ui::Rect r) {
    return r.width() > 0 && r.height() > 0 ? r.width() * r.height() : 0;
}

// The glyphs' box of a line box: one em tall, centred.
inline ui::Rect glyphs(ui::Rect line, double em) {
    double inset = std::max(0.0, (line.height() - em) / 2);
    return line.insetBy(0, inset);
}

// The part of a line's box its glyphs take: blanks at either end draw nothing.
inline ui::Rect inked(ui::Rect box, const std::string& line, const ui::Font& font) {
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {box.x(), box.y(), 0, box.height()};
    size_t last = line.find_last_not_of(' ');
    const auto& measurer = ui::TextMeasurer::current();
    double lead = measurer.lineWidth(line.substr(0, first), font);
    double ink = measurer.lineWidth(line.substr(first, last - first + 1), font);
    return {box.x() + lead, box.y(), ink, box.height()};
}

// How far a field's text keeps from a border drawn on the field.
constexpr double kClearOfBorder = 2;

// Whether the lines shown hold the whole text (breaking drops only white space).
inline bool showsWhole(const std::string& text, const std::vector<std::string>& lines) {
    auto dense = [](const std::string& t) {
        std::string out;
        for (char c : t) {
            if (c != ' ' && c != '\n' && c != '\t') out += c;
        }
        return out;
    };
    std::string shown;
    for (const auto& line : lines) shown += line;
    return dense(shown) == dense(text);
}

// The text `view` draws, if it draws one (labels and one-line fields); its clips are left to
// the caller, who walks the tree.
inline std::optional<DrawnText> textOf(const ui::View& view) {
    const auto& measurer = ui::TextMeasurer::current();
    DrawnText drawn;
    drawn.view = &view;
    if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
        if (label->text().empty() || label->textColor().isClear()) return std::nullopt;
        drawn.text = label->text();
        const ui::Font& font = label->displayFont();
        auto texts = label->displayLines();
        auto boxes = label->lineRects();
        for (size_t i = 0; i < boxes.size() && i < texts.size(); ++i) {
            ui::Rect line = inked(boxes[i], texts[i], font);
            if (line.width() <= 0) continue;
            drawn.lines.push_back(view.convertRectToView(glyphs(line, font.size), nullptr));
        }
        drawn.room = view.convertRectToView(view.bounds(), nullptr);
        drawn.truncated = !showsWhole(label->text(), label->displayLines());
    } else if (const auto* field = dynamic_cast<const ui::TextField*>(&view)) {
        std::string shown = field->displayText();
        if (shown.empty()) return std::nullopt;
        drawn.text = shown;
        const ui::Font& font = field->displayFont();
        double width = measurer.lineWidth(shown, font);
        ui::Rect rect = field->textRect();
        double lineHeight = measurer.lineHeight(font);
        ui::Rect line(field->placeText(width).x, rect.midY() - lineHeight / 2, width, lineHeight);
        line = inked(line, shown, font);
        drawn.lines.push_back(view.convertRectToView(glyphs(line, font.size), nullptr));
        // A glyph or the caret touching the border would look cut by it.
        double border = view.borderWidth() > 0 ? view.borderWidth() + kClearOfBorder : 0;
        drawn.room = view.convertRectToView(
            intersection(rect, field->bounds().insetBy(border, border)), nullptr);
    } else {
        return std::nullopt;
    }
    if (drawn.lines.empty()) return std::nullopt;
    return drawn;
}

inline Clips Clips::inside(const ui::View& view) const {
    if (!view.clipsToBounds()) return *this;
    ui::Rect box = view.convertRectToView(view.bounds(), nullptr);
    Clips clips{intersection(visible, box), scrolled, unscrolled};
    if (dynamic_cast<const ui::ScrollView*>(&view)) {
        clips.scrolled = intersection(scrolled, box);
    } else {
        clips.unscrolled = intersection(unscrolled, box);
    }
    return clips;
}

// Whether the part of `rect` that scrolling leaves in sight is all shown: nothing but a list
// it scrolls in cuts it (a window's edge, a panel that clips, do not).
inline bool uncut(ui::Rect rect, const Clips& clips, double slack = 0.5) {
    ui::Rect kept = intersection(rect, clips.scrolled);
    ui::Rect shown = intersection(kept, clips.unscrolled);
    return area(kept) - area(shown) <= slack * std::max(kept.width(), kept.height());
}

inline Clips windowClips(const ui::View& window) {
    ui::Rect screen = window.bounds();
    return {screen, everywhere(), screen};
}

// Every text shown under `root` (hidden and transparent subtrees skipped), in drawing order.
inline void collect(const ui::View& root, const Clips& clips, std::vector<DrawnText>& out) {
    if (root.isHidden() || root.alpha() < 0.01) return;
    if (auto drawn = textOf(root)) {
        drawn->clips = clips;
        out.push_back(std::move(*drawn));
    }
    Clips within = clips.inside(root);
    for (const auto& sub : root.subviews()) collect(*sub, within, out);
}

inline std::vector<DrawnText> collect(const ui::View& window) {
    std::vector<DrawnText> out;
    collect(window, windowClips(window), out);
    return out;
}

}  // namespace drawntext
