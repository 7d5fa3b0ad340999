#pragma once

#include <memory>
#include <string>

#include "ui/CollectionView.h"
#include "ui/ImageView.h"

// A thumbnail of the site's photo grid.
class MainTopViewPicsCollectionViewCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<MainTopViewPicsCollectionViewCell> create();

    std::shared_ptr<ui::ImageView> picImageView;
    // The photo at that path on the gateway host, the placeholder until it comes.
    void setDataWithurlString(const std::string& path);
};
