#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/ParentController.h"
#include "ui/CollectionView.h"

// The site's photos as a grid of thumbnails, two a row, with their count on the bar; a tap
// opens the pager on that photo. The grid does not scroll: what fits is shown.
class MainTopViewPicsController : public ParentController,
                                  private ui::CollectionViewDataSource,
                                  private ui::CollectionViewDelegate {
public:
    // The photo records ({"img_path"}); set before the push. Anything but a list counts as none.
    nlohmann::json picsArray = nlohmann::json::array();
    std::shared_ptr<ui::CollectionView> collectionView;

    static ui::CollectionViewFlowLayout createFlowLayout();

protected:
    void viewDidLoad() override;

private:
    int photoCount() const;
    void initRightButton();
    void initBottomButton();
    void initCollectinView();
    int numberOfItems(ui::CollectionView&, int) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view,
                                                        ui::IndexPath at) override;
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, int) override;
    void didSelectItem(ui::CollectionView& view, ui::IndexPath at) override;
};
