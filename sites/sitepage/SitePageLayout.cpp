/*
 * Works out the site page's description text, its drawn height and each row's height from the fold
 * flags. rowHeight takes the measured height as an argument rather than measuring itself.
 */
#include "sites/sitepage/SitePageLayout.h"

#include "foundation/Json.h"
#include "ui/Font.h"
#include "ui/TextMeasurer.h"

namespace SitePageLayout {

std::string descriptionText(const nlohmann::json& descDict) {
    return foundation::Json::text(descDict, "project_content").value_or("");
}

double descriptionHeight(const nlohmann::json& descDict, double screenWidth) {
    std::string text = descriptionText(descDict);
    // No text skips measuring, so an unfolded row 0 is then just 100.
    if (text.empty()) return 0;
    // On a 375-wide screen the text is measured within 355.
    return ui::TextMeasurer::current()
        .measure(text, ui::Font::system(kDescriptionFontSize), screenWidth - 20)
        .height;
}

double rowHeight(int row, bool isCellOpen, bool isOpen, double descriptionHeight) {
    switch (row) {
        case 0:
            // A description 52 high gives 152 unfolded and 40 folded.
            return isCellOpen ? descriptionHeight + kTitleRowExtra : kFoldedHeight;
        case 1:
            return isOpen ? kMapRowHeight : kFoldedHeight;
        default:
            return kBookingRowHeight;
    }
}

}  // namespace SitePageLayout
