#pragma once

#include <memory>

#include "core/gateway/QNRequestManager.h"
#include "core/widgets/BaseWebWiewController.h"
#include "core/widgets/CustomBGImageView.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakHandle.h"

// "关于我们": asks the gateway for the about page's address on every appearance and shows the
// page. A refused or failed request, or an answer that names no page, shows the failure
// picture.
class AboutViewController : public BaseWebWiewController {
public:
    static constexpr const char* kTitleKey = "settingpage.tablecell.about.title";

    AboutViewController() = default;

    // This screen's failure picture (the page's own is the base's).
    std::shared_ptr<CustomBGImageView> theBGView;

    // Posts "QN_APP_ABOUT_QN" under a progress overlay and loads the page it names.
    void requestAboutAPI();

protected:
    void viewWillAppear(bool animated) override;

private:
    using Screen = ui::WeakHandle<AboutViewController>;
    using Overlay = std::shared_ptr<ui::ProgressHUD>;

    // Made once, on the first appearance.
    void createBGView();
    // The request's overlay goes on every outcome, and a refusal's alert shows, whether or not
    // the screen is still there; the page and the failure picture only while it lives.
    static void didAnswerAbout(const Screen& screen, const Overlay& overlay,
                               const RequestOperation&, QNRequestManager::Answer answer);
    static void didFailAbout(const Screen& screen, const Overlay& overlay, const RequestOperation*,
                             const foundation::Error& error);
    // The page an accepted answer names.
    void showAbout(QNRequestManager::Answer answer);
    void showFailurePicture();
};
