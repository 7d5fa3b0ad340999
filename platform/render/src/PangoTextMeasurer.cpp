/*
 * Forwards the text measurer's width and height questions to the shared Pango engine, so text is
 * measured with the same shaping it is drawn with; install makes one process-wide measurer
 * current.
 */
#include "render/PangoTextMeasurer.h"

#include "PangoTextEngine.h"

namespace render {

double PangoTextMeasurer::lineWidth(const std::string& text, const ui::Font& font) const {
    return PangoTextEngine::shared().lineWidth(text, font);
}

double PangoTextMeasurer::lineHeight(const ui::Font& font) const {
    return PangoTextEngine::shared().lineHeight(font);
}

std::shared_ptr<PangoTextMeasurer> PangoTextMeasurer::shared() {
    static auto measurer = std::make_shared<PangoTextMeasurer>();
    return measurer;
}

void PangoTextMeasurer::install() {
    ui::TextMeasurer::setCurrent(shared());
}

}  // namespace render
