/*
 * Shows the site picture across the header's width, 135 points high, loaded from the row's
 * img_path through the shared downloader.
 */
#include "sites/sitepage/OfficeLocationMoreDetailHeadView.h"

#include "core/gateway/ServerPath.h"
#include "foundation/Json.h"
#include "web/ImageDownloader.h"

void OfficeLocationMoreDetailHeadView::initSubViews() {
    headImageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, frame().width(), 135));
    headImageView->setName("headImageView");
    addSubview(headImageView);
}

void OfficeLocationMoreDetailHeadView::setDataWithDictionary(const nlohmann::json& site) {
    auto placeholder = ui::Image::named("img-picture-1");
    auto path = foundation::Json::text(site, "img_path");
    // An absent or empty img_path shows only the placeholder, set through an empty URL, and starts
    // no download.
    if (!path || path->empty()) {
        headImageView->setImageUrl("", placeholder);
        return;
    }
    // The stored path is turned into a full address by ServerPath before it is handed to the
    // downloader.
    web::ImageDownloader::shared().setImage(headImageView, ServerPath::urlForPath(*path),
                                            placeholder);
}
