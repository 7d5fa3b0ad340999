#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"
#include "core/gateway/RequestOperation.h"
#include "core/widgets/PagedListState.h"
#include "core/widgets/TableViewMenu.h"
#include "foundation/Result.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakHandle.h"

// The members of the signed-in member's company, page by page. A company administrator sees
// each row as a card that slides open (make or unmake an administrator, remove the member) and
// an add button; anyone else sees plain cards and no add button (see CompanyRole for who counts
// as an administrator). A tap on a row opens the member's card. The list reloads at every
// appearance, so it shows what the pushed screens changed. What became of a change or a removal
// is told even when the member has left the list meanwhile.
class My5TMembersManagementViewController : public TableViewMenu {
public:
    static constexpr double kRowHeight = 110;
    static constexpr const char* kAddTitleKey = "myqnpage.tablecell.adduser.title";
    static constexpr const char* kNotAdminRemoveMessage = "您不是管理员，没有权限删除";
    static constexpr const char* kNotAdminChangeMessage = "您不是管理员，没有权限修改";
    static constexpr const char* kMadeAdministratorMessage = "已设置成管理员";
    static constexpr const char* kUnmadeAdministratorMessage = "已取消管理员";

    My5TMembersManagementViewController();

    // The navigation title, set by the opener before the screen loads.
    std::string titleString;

    // The member records, in the order the gateway sent them.
    const nlohmann::json& dataSource() const { return paging_.shownRows(); }
    const PagedListState& paging() const { return paging_; }
    // Whether the viewer administers the company, as the rows show it now.
    bool isAdmin() const;

    void loadNewData();
    void loadMoreData();
    // The add button: the add-member form.
    void rightButtonAction();

    // A row's menu button: index 0 toggles the administrator level, 1 removes the member.
    void menuChooseIndex(int row, int menuIndexNum) override;

    // TableViewDataSource, TableViewDelegate.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createTableViewHeaderAndFooter();
    // The add button shows exactly while the viewer administers the company.
    void checkIsMyselfAndIsAdmin();
    void showList();

    void send(const PagedListState::Request& request);
    void didAnswerList(PagedListState::Request request, const RequestOperation&,
                       GatewayAnswer answer);
    void didFailList(PagedListState::Request request, const RequestOperation*,
                     const foundation::Error& error);
    void apply(PagedListState::Outcome outcome);
    // Each pull indicator ends once nothing of its kind is on its way.
    void endPullControls();

    void removeMember(const nlohmann::json& member);
    void changeLevel(const nlohmann::json& member);
    using Handle = ui::WeakHandle<My5TMembersManagementViewController>;
    static void didAnswerRemoval(Handle screen, const RequestOperation&, GatewayAnswer answer);
    static void didAnswerLevelChange(Handle screen, const std::string& level, bool announce,
                                     const RequestOperation&, GatewayAnswer answer);
    void didFailAction(const RequestOperation*, const foundation::Error& error);
    void endAction();
    // A change went through: the open menu closes and the list is asked again.
    void showChange();

    PagedListState paging_;
    // The level the running toggle writes.
    std::string member_level;
    std::vector<std::string> cellSlidingTitleArray;
    std::shared_ptr<ui::BarButtonItem> addButton_;
    // The overlay of the action that runs; a second action waits for it to end.
    std::shared_ptr<ui::ProgressHUD> actionOverlay_;
};
