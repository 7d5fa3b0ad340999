#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"
#include "core/gateway/RequestOperation.h"
#include "core/login/QNLoginStatusObserver.h"
#include "member/centre/MemberCentreValues.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The member-centre tab root: a header card with the member (or a welcome and a login prompt),
// the days left on the rental and the personal balance, and eight rows that open the member's
// own screens. Every row, both value buttons and the card pass the login gate; the settings
// button does not. The values are asked again at each appearance while a member is signed in,
// so they follow sign-ins, sign-outs and payments made elsewhere; a sign-in or sign-out while
// the tab is shown (the news of a changed password, closed over it) shows at once.
class MyQNViewController : public ui::ViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public QNLoginStatusObserver {
public:
    static constexpr const char* kTitleKey = "iphone.tabbar.myqn.title";
    static constexpr double kRowHeight = 50;
    // The header card's parts, found by tag under the card.
    static constexpr int kWelcomeTag = 1;
    static constexpr int kLoginTag = 2;
    static constexpr int kMemberStripTag = 3;
    static constexpr int kAvatarTag = 100;
    static constexpr int kNameTag = 200;
    // The two value buttons on the header panel.
    static constexpr int kEnterButtonTag = 1000;
    static constexpr int kAccountButtonTag = 1001;

    // Pushes a new settings screen; open to signed-out visitors too.
    void selectSettingButton();
    // The header card: the login gate, then the profile.
    void selectLoginButton();
    // A value button: the login gate, then the entry record (1000) or the balances.
    void buttonAction(ui::Control& button);

    std::shared_ptr<ui::TableView> qnTableView;
    std::shared_ptr<ui::Button> loginButton;
    std::vector<std::string> tableItemsArray;
    std::shared_ptr<ui::Label> remainDaysLabel;
    std::shared_ptr<ui::Label> balanceLabel;
    const MemberCentreValues& values() const { return values_; }

    // TableViewDataSource, TableViewDelegate.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

    // QNLoginStatusObserver: while shown; a covered tab catches up as it appears.
    void loginStatusDidChange() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setNavigationItem();
    void addQNTableView();
    void setUpQnTableHeaderView();
    std::shared_ptr<ui::Button> initLoginButtonWithFrame(ui::Rect frame);
    std::shared_ptr<ui::Button> createButtonWithButtonFrame(const std::string& caption,
                                                            ui::Rect frame,
                                                            std::shared_ptr<ui::Label>& value);
    void loadQNTableViewData();
    void loadHeaderViewData();
    // Forgets the figures of a member who is no longer signed in, and shows what is known.
    // The card, the rows and the values of whoever is signed in now.
    void showSignedInMember();
    void followSignedInMember();
    void showValues();
    bool checkIsLogin();

    void getMyOrderData();
    void getMyScoreSumData();
    void getNoticesData();
    void didAnswerDays(std::optional<std::string> member, const RequestOperation&,
                       GatewayAnswer answer);
    void didAnswerBalance(std::optional<std::string> member, const RequestOperation&,
                          GatewayAnswer answer);
    void didAnswerNotices(std::optional<std::string> member, const RequestOperation&,
                          GatewayAnswer answer);

    // Pushes the screen registered under `className`.
    void open(const char* className);
    void push(std::shared_ptr<ui::ViewController> screen);

    MemberCentreValues values_;
};
