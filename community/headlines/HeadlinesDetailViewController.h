#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "community/share/LinkSharePanel.h"
#include "core/widgets/HeadlinesDetailView.h"
#include "ui/Button.h"
#include "ui/ViewController.h"

// A headline's page over the whole screen, with a share button when WeChat is installed (as
// the page loads) that shares the page to a WeChat chat or the timeline.
class HeadlinesDetailViewController : public ui::ViewController {
public:
    // Given before the page is shown; read when the view loads.
    void setMyDict(nlohmann::json headline) { myDict = std::move(headline); }
    nlohmann::json myDict = nlohmann::json::object();

    std::shared_ptr<HeadlinesDetailView> detailView;
    const std::shared_ptr<ShareView>& shareView() const { return sharePanel_.shareView(); }
    WeChatScene scene() const { return sharePanel_.scene(); }

    void rightButtonAction();
    void shareButtonAction(ui::Button& button);
    void sendLinkContent();

protected:
    void viewDidLoad() override;

private:
    LinkSharePanel sharePanel_;
};
