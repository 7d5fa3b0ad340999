#pragma once

#include <memory>

#include "ui/CollectionView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// An amenity as a collection item: a red icon square over a yellow caption, on grey. Nothing
// shows it.
class MainFiveTFacilitiesCollectionViewCell : public ui::CollectionViewCell {
public:
    explicit MainFiveTFacilitiesCollectionViewCell(ui::Rect frame)
        : ui::CollectionViewCell(frame) {}
    static std::shared_ptr<MainFiveTFacilitiesCollectionViewCell> create(ui::Rect frame);

    std::shared_ptr<ui::ImageView> factilityImageView;
    std::shared_ptr<ui::Label> nameLable;
};
