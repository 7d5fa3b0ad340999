#include <filesystem>
#include <functional>
#include <set>

#include "CoreFixture.h"
#include "community/QNScanViewController.h"
#include "core/account/QNRegisterViewController.h"
#include "core/account/QNResetPasswordViewController.h"
#include "core/login/QNLoginViewController.h"
#include "core/shell/SideBarViewController.h"
#include "core/shell/TestViewController.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "ui/LayoutBindingError.h"

// Every layout file must load into the class it belongs to with each outlet and action bound,
// as a layout compiler would check: a file without a row here fails, and so does a row whose
// file does not fit its class. A new screen or cell with a layout adds one row.
namespace {

struct LayoutRow {
    const char* file;  // without ".json"
    std::function<void()> load;
};

template <class T>
LayoutRow screen(const char* file) {
    return {file, [file] {
                auto controller = std::make_shared<T>();
                ASSERT_EQ(controller->layoutName(), file);
                ASSERT_TRUE(controller->view());
            }};
}

template <class T>
LayoutRow cell(const char* file) {
    return {file, [file] { ASSERT_TRUE(LayoutTableViewCell::loadFromLayout<T>(file)); }};
}

const std::vector<LayoutRow>& rows() {
    static const std::vector<LayoutRow> all = {
        screen<SideBarViewController>("SideBarViewController"),
        screen<TestViewController>("TestViewController"),
        screen<QNScanViewController>("QNScanViewController"),
        screen<QNLoginViewController>("QNLoginViewController"),
        screen<QNRegisterViewController>("QNRegisterViewController"),
        screen<QNResetPasswordViewController>("QNResetPasswordViewController"),
        cell<ConferenceHeaderTableCell>("ConferenceHeaderTableCell"),
    };
    return all;
}

}  // namespace

class LayoutFilesTest : public CoreFixture {};

TEST_F(LayoutFilesTest, EveryLayoutFileHasARow) {
    std::set<std::string> covered;
    for (const auto& row : rows()) covered.insert(row.file);
    auto folder = std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "layouts";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        EXPECT_TRUE(covered.count(entry.path().stem().string()))
            << entry.path().filename() << " has no row in LayoutFilesTest";
    }
    EXPECT_GT(files, 0);
}

TEST_F(LayoutFilesTest, EveryLayoutFileLoadsIntoItsClass) {
    for (const auto& row : rows()) {
        SCOPED_TRACE(row.file);
        try {
            row.load();
        } catch (const ui::LayoutBindingError& error) {
            ADD_FAILURE() << error.what();
        }
        settle();
    }
}

TEST_F(LayoutFilesTest, ACellLayoutThatDoesNotFitFailsLoudly) {
    // The side bar's file is a screen's, not a choice row's.
    try {
        LayoutTableViewCell::loadFromLayout<ConferenceHeaderTableCell>("SideBarViewController");
        ADD_FAILURE() << "loaded a screen's layout as a cell";
    } catch (const ui::LayoutBindingError& error) {
        EXPECT_NE(std::string(error.what()).find("SideBarViewController"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(LayoutTableViewCell::loadFromLayout<ConferenceHeaderTableCell>("NoSuchLayout"),
                 ui::LayoutBindingError);
}
