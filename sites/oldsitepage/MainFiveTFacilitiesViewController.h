#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/ParentController.h"
#include "ui/Control.h"
#include "ui/ScrollView.h"

// The amenities of the sites: square tiles, two a row, each an icon with its caption; a tap on
// a tile does nothing. Asked once when the view loads.
class MainFiveTFacilitiesViewController : public ParentController {
public:
    std::string titleString;  // the bar's title, set by the opener

    std::shared_ptr<ui::ScrollView> scrollView;
    const nlohmann::json& dataSource() const { return dataSource_; }

    void getData();
    void createBackgroundImage();
    void setButtonWithArray(const nlohmann::json& records);
    void buttonAction(ui::Control& sender);

protected:
    void viewDidLoad() override;

private:
    void initScrollView();
    void didAnswer(const RequestOperation&, QNRequestManager::Answer answer);
    void didFail(const RequestOperation*, const foundation::Error& error);

    nlohmann::json dataSource_ = nlohmann::json::array();
};
