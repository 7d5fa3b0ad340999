#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "community/events/SignUpButtonDelegate.h"
#include "community/share/LinkSharePanel.h"
#include "core/shell/EventDetailScreen.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// One event as a table of one-row sections: head, introduction, date and place, a small map,
// pictures and the sign-up button (left out when opened from the member's own events, whose
// `myString` is "activity"). A tap on the map hands the place to the navigation app; the share
// button (when WeChat is installed as the page loads) shares the event's page. Everything shown
// comes from the record it is given.
class EventsDetailViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public SignUpButtonDelegate,
                                   public EventDetailScreen {
public:
    // EventDetailScreen: the member's own events open the page by name ("activity": without
    // the sign-up).
    void setMyDict(nlohmann::json event) override { myDict = std::move(event); }
    void setMyString(std::string text) override { myString = std::move(text); }
    nlohmann::json myDict = nlohmann::json::object();
    std::string myString;

    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<ui::View> footerView;
    const std::shared_ptr<ShareView>& shareView() const { return sharePanel_.shareView(); }
    WeChatScene scene() const { return sharePanel_.scene(); }

    // The navigation app's address for the event's place; none when the event has no usable
    // map point.
    std::optional<std::string> navigationUrl() const;

    // SignUpButtonDelegate.
    void signUp() override;
    void signUpRequest();

    void rightButtonAction();
    void shareButtonAction(ui::Button& button);
    void sendLinkContent();

    // Table.
    int numberOfSections(ui::TableView& table) override;
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    std::string titleForHeader(ui::TableView& table, int section) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
    double heightForHeader(ui::TableView& table, int section) override;
    double heightForFooter(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& table, int section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    LinkSharePanel sharePanel_;
};

// A second, empty event page: a white page titled "events.activity.detail".
class DetailViewController : public ui::ViewController {
public:
    nlohmann::json myDict = nlohmann::json::object();

protected:
    void viewDidLoad() override;
};
