/*
 * Checks how the shared Application routes an external URL by its scheme. A URL whose scheme
 * matches an installed app, in any letter case, goes to that app's handler unchanged. Any other
 * URL goes to the URL opener, and the opener's false return makes openExternalURL report failure.
 * Removing an app and calling reset both make canOpenURL stop accepting its scheme.
 */
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "ui/Application.h"

using namespace ui;

class OtherAppsTest : public ControlsTest {};

TEST_F(OtherAppsTest, AURLGoesToTheAppThatTakesItsSchemeAndToTheOpenerOtherwise) {
    auto& application = Application::shared();
    std::vector<std::string> opened, elsewhere;
    application.installApp("iosamap", [&](const std::string& url) { opened.push_back(url); });
    application.setUrlOpener([&](const std::string& url) {
        elsewhere.push_back(url);
        return false;
    });

    struct Case {
        const char* url;
        bool taken;
    };
    // "iosamapx" is refused although it starts with the installed scheme, so the match is on the
    // whole scheme and not a prefix. A URL with no scheme, or an empty one, still reaches the
    // opener.
    for (const Case& c :
         {Case{"iosamap://navi?poiname=%E7%BB%88", true}, Case{"IOSAMAP://navi", true},
          Case{"tel:10086", false}, Case{"iosamapx://navi", false}, Case{"no scheme here", false},
          Case{"://navi", false}, Case{"", false}}) {
        opened.clear();
        elsewhere.clear();
        EXPECT_EQ(application.canOpenURL(c.url), c.taken) << c.url;
        EXPECT_EQ(application.openExternalURL(c.url), c.taken) << c.url << ": the opener refuses";
        EXPECT_EQ(opened.size(), c.taken ? 1u : 0u) << c.url;
        EXPECT_EQ(elsewhere.size(), c.taken ? 0u : 1u) << c.url << ": the others go to the opener";
        if (c.taken) {
            EXPECT_EQ(opened.front(), c.url) << "the app gets the URL as opened";
        }
    }

    // The app was installed in lower case and is removed here in upper case, yet canOpenURL stops
    // accepting it.
    application.removeApp("IOSAMAP");
    EXPECT_FALSE(application.canOpenURL("iosamap://navi"));
    application.installApp("tel", [](const std::string&) {});
    application.reset();
    EXPECT_FALSE(application.canOpenURL("tel:10086")) << "a reset forgets the apps";
}
