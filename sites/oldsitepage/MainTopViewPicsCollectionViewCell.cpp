/*
 * Builds the photo thumbnail cell and loads its picture: the image view is (screen width - 30) / 2
 * wide and 100 high, and an empty path shows only the placeholder with no download.
 */
#include "sites/oldsitepage/MainTopViewPicsCollectionViewCell.h"

#include "core/gateway/ServerPath.h"
#include "ui/Screen.h"
#include "web/ImageDownloader.h"

std::shared_ptr<MainTopViewPicsCollectionViewCell> MainTopViewPicsCollectionViewCell::create() {
    auto cell = std::make_shared<MainTopViewPicsCollectionViewCell>();
    cell->picImageView =
        std::make_shared<ui::ImageView>(ui::Rect(0, 0, (ui::Screen::main().width() - 30) / 2, 100));
    cell->contentView()->addSubview(cell->picImageView);
    return cell;
}

void MainTopViewPicsCollectionViewCell::setDataWithurlString(const std::string& path) {
    auto placeholder = ui::Image::named("icon_tavo5t~iphone");
    if (path.empty()) {
        picImageView->setImageUrl("", placeholder);
        return;
    }
    web::ImageDownloader::shared().setImage(picImageView, ServerPath::urlForPath(path),
                                            placeholder);
}
