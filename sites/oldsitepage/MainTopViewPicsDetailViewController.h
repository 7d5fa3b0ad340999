#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/ParentController.h"
#include "ui/ScrollView.h"

// The site's photos a page each, opened on one of them; the bar counts "2/3".
class MainTopViewPicsDetailViewController : public ParentController,
                                            private ui::ScrollViewDelegate {
public:
    nlohmann::json picsArray = nlohmann::json::array();
    int index = 0;
    std::shared_ptr<ui::ScrollView> scrollView;

protected:
    void viewDidLoad() override;

private:
    int photoCount() const;
    void initScrollView();
    void showCounter(int page);
    void didScroll(ui::ScrollView& scroll) override;
};
