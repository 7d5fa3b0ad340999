#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/gateway/GatewayAnswer.h"
#include "core/gateway/RequestOperation.h"
#include "core/widgets/ParentController.h"
#include "foundation/Result.h"
#include "member/company/My5TMembersManagementDetailView.h"
#include "ui/WeakHandle.h"

// One member of the company as a card. An administrator looking at another member gets a
// remove button; after a confirmation the member is removed and the screen goes back to the
// list, which reloads as it reappears. A refusal or a failure is told even when the member has
// left the card meanwhile.
class My5TMemberManagementDetailViewController : public ParentController {
public:
    static constexpr const char* kRemoveTitleKey = "myqnpage.tablecell.removeuser.title";
    static constexpr const char* kConfirmKey = "myqnpage.tablecell.alertview.removeuser.title";

    // Set by the list before the push: the row's record and whether the viewer administers
    // the company.
    nlohmann::json myDict = nlohmann::json::object();
    bool isAdmin = false;

    // Whether the card offers removal: only to an administrator, and never on their own
    // administrator row.
    static bool offersRemoval(bool isAdmin, const nlohmann::json& member);

    // The remove button: asks for a confirmation.
    void rightButtonAction();
    // The confirmation's buttons: 1 removes, 0 does nothing.
    void removeUser();

    std::shared_ptr<My5TMembersManagementDetailView> detailView;
    bool isRemoving() const { return removing_; }

protected:
    void viewDidLoad() override;

private:
    void initRightButton();
    void initDetailView();
    static void didAnswerRemoval(ui::WeakHandle<My5TMemberManagementDetailViewController> card,
                                 const RequestOperation&, GatewayAnswer answer);
    static void didFailRemoval(ui::WeakHandle<My5TMemberManagementDetailViewController> card,
                               const RequestOperation*, const foundation::Error& error);
    void removalEnded() { removing_ = false; }
    void leave();

    // A removal runs: further taps on the button or the confirmation send nothing.
    bool removing_ = false;
};
