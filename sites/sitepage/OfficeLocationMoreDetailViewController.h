#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/QNRequestManager.h"
#include "sites/sitepage/CellButtonDelegate.h"
#include "sites/sitepage/ImageButtonDelegate.h"
#include "sites/sitepage/OfficeLocationMoreDetailHeadView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The site page: the site's picture over seven rows: its name, address and description (which
// fold to one line), a small map (which folds too), and five rows that start a booking: a
// temporary desk, a long-term open desk, a private office, a meeting room, a visit. A booking
// row records this site and its city as the member's choice and the kind of booking, then opens
// the booking screen by class name. The description is asked once, when the page is built.
class OfficeLocationMoreDetailViewController : public ui::ViewController,
                                               public CellButtonDelegate,
                                               public ImageButtonDelegate,
                                               private ui::TableViewDataSource,
                                               private ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "办公位置";

    // Given by the opener before the push: the site row and the city it was chosen in.
    void setMyDict(nlohmann::json site) { myDict_ = std::move(site); }
    const nlohmann::json& myDict() const { return myDict_; }
    void setCityName(std::string city) { cityName_ = std::move(city); }
    const std::string& cityName() const { return cityName_; }

    bool isCellOpen() const { return isCellOpen_; }
    bool isOpen() const { return isOpen_; }
    const nlohmann::json& descDict() const { return descDict_; }
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    double rowHeight(int row) const;

    void getDescriptionData();
    void cellButtonAction() override;
    void imageButtonAction(ui::Button& sender) override;
    // Signed in: true. Otherwise the login screen is pushed and the answer is false.
    bool checkIsLogin();

    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<OfficeLocationMoreDetailHeadView> headView;

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(ui::TableView&, int) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath at) override;
    double heightForRow(ui::TableView&, ui::IndexPath at) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath at) override;

    void initTableViewHeadView();
    void initTableView();
    void didAnswerDescription(const RequestOperation&, QNRequestManager::Answer answer);

    nlohmann::json myDict_ = nlohmann::json::object();
    std::string cityName_;
    bool isCellOpen_ = true;
    bool isOpen_ = true;
    nlohmann::json descDict_ = nlohmann::json::object();
    std::vector<std::string> titleArray_;
};
