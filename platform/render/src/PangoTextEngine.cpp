#include "PangoTextEngine.h"

#include <functional>

#include "render/PangoTextMeasurer.h"

namespace render {

namespace {

// Bounds of the caches: far above what one screen shows, so a steady screen never misses.
constexpr size_t kMaxWidths = 8192;
constexpr size_t kMaxLines = 1024;
constexpr double kLineSpacing = 1.2;

size_t combine(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Gateway texts are untrusted; Pango wants valid UTF-8 and warns on anything else.
std::string validUtf8(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

}  // namespace

size_t PangoTextEngine::FontKeyHash::operator()(const FontKey& key) const {
    size_t seed = std::hash<std::string>{}(key.family);
    seed = combine(seed, std::hash<double>{}(key.size));
    return combine(seed, key.bold ? 1 : 0);
}

size_t PangoTextEngine::TextKeyHash::operator()(const TextKey& key) const {
    return combine(std::hash<std::string>{}(key.text), FontKeyHash{}(key.font));
}

PangoTextEngine& PangoTextEngine::shared() {
    static PangoTextEngine engine;
    return engine;
}

PangoTextEngine::PangoTextEngine()
    : fontMap_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(fontMap_)) {
    // Unhinted metrics keep widths linear in scale: measured in points, drawn at 2x.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_language(context_, pango_language_from_string("zh-cn"));
    // Unrounded glyph positions: widths scale linearly with the size.
    pango_context_set_round_glyph_positions(context_, FALSE);
    scratch_ = pango_layout_new(context_);
    pango_layout_set_single_paragraph_mode(scratch_, TRUE);
}

PangoTextEngine::~PangoTextEngine() {
    clearLines();
    for (auto& [key, entry] : fonts_) pango_font_description_free(entry.description);
    g_object_unref(scratch_);
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

PangoTextEngine::FontKey PangoTextEngine::keyFor(const ui::Font& font) {
    // Names of the phone's faces ("HelveticaNeue-Bold") are not on this system: every family
    // maps to the CJK face, keeping a weight the name asks for.
    bool bold = font.isBold() || font.family.find("Bold") != std::string::npos;
    return {PangoTextMeasurer::kFontFamily, font.size > 0 ? font.size : 1, bold};
}

const PangoTextEngine::FontEntry& PangoTextEngine::fontFor(const FontKey& key) {
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    FontEntry entry;
    entry.description = pango_font_description_new();
    pango_font_description_set_family(entry.description, key.family.c_str());
    pango_font_description_set_weight(entry.description,
                                      key.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(entry.description, key.size * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context_, entry.description, nullptr);
    entry.ascent = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE);
    entry.descent = pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    return fonts_.emplace(key, entry).first->second;
}

double PangoTextEngine::lineWidth(const std::string& text, const ui::Font& font) {
    if (text.empty()) return 0;
    TextKey key{text, keyFor(font)};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    if (auto it = lines_.find(key); it != lines_.end()) {
        PangoRectangle logical;
        pango_layout_get_extents(it->second.layout, nullptr, &logical);
        return logical.width / double(PANGO_SCALE);
    }
    const auto& entry = fontFor(key.font);
    pango_layout_set_font_description(scratch_, entry.description);
    std::string valid = validUtf8(text);
    pango_layout_set_text(scratch_, valid.data(), static_cast<int>(valid.size()));
    PangoRectangle logical;
    pango_layout_get_extents(scratch_, nullptr, &logical);
    double width = logical.width / double(PANGO_SCALE);
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

double PangoTextEngine::lineHeight(const ui::Font& font) {
    return kLineSpacing * keyFor(font).size;
}

const PangoTextEngine::LineEntry& PangoTextEngine::lineFor(const std::string& text,
                                                           const FontKey& font) {
    TextKey key{text, font};
    if (auto it = lines_.find(key); it != lines_.end()) return it->second;
    if (lines_.size() >= kMaxLines) clearLines();
    const auto& entry = fontFor(font);
    LineEntry line;
    line.layout = pango_layout_new(context_);
    pango_layout_set_single_paragraph_mode(line.layout, TRUE);
    pango_layout_set_font_description(line.layout, entry.description);
    std::string valid = validUtf8(text);
    pango_layout_set_text(line.layout, valid.data(), static_cast<int>(valid.size()));
    line.baseline = pango_layout_get_baseline(line.layout) / double(PANGO_SCALE);
    return lines_.emplace(std::move(key), line).first->second;
}

void PangoTextEngine::clearLines() {
    for (auto& [key, line] : lines_) g_object_unref(line.layout);
    lines_.clear();
}

void PangoTextEngine::drawLine(cairo_t* cr, const std::string& text, const ui::Font& font, double x,
                               double top) {
    if (text.empty()) return;
    FontKey key = keyFor(font);
    const auto& entry = fontFor(key);
    const auto& line = lineFor(text, key);
    // The face's ascent and descent sit centred in the line box.
    double baseline = top + (lineHeight(font) - entry.ascent - entry.descent) / 2 + entry.ascent;
    cairo_move_to(cr, x, baseline - line.baseline);
    pango_cairo_show_layout(cr, line.layout);
}

}  // namespace render

// Fontconfig keeps what it parsed of its configuration for the life of the process; the leak
// checker of sanitized builds would report it at exit. Read only by the sanitizer runtime.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
