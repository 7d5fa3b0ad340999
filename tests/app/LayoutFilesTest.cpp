#include <filesystem>
#include <functional>
#include <map>

#include "CoreFixture.h"
#include "Program.h"
#include "community/repair/RepairContextTableCell.h"
#include "core/account/ChangePasswordCell.h"
#include "core/account/ChangePhoneTableCell.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "core/widgets/LayoutTableViewCell.h"
#include "meetings/rooms/MyConferenceTableCell.h"
#include "member/enter/EnterRecordHistoryTableViewCell.h"
#include "orders/submit/OrderTableOrderCell.h"
#include "sites/BookTourTableCell.h"
#include "ui/ControllerRegistry.h"
#include "ui/LayoutBindingError.h"

// Every layout file must load into the class it belongs to with each outlet and action bound,
// as a layout compiler would check. A screen's file belongs to the screen the program registers
// under the file's name (every layer registers all of its screens); a cell's file to its row
// below. A file that belongs to neither fails, and so does one that does not fit its class. A
// new cell with a layout adds one row.
namespace {

using CellLoad = std::function<void()>;

template <class T>
std::pair<const std::string, CellLoad> cell(const char* file) {
    return {file, [file] { ASSERT_TRUE(LayoutTableViewCell::loadFromLayout<T>(file)); }};
}

const std::map<std::string, CellLoad>& cellRows() {
    static const std::map<std::string, CellLoad> all = {
        cell<ConferenceHeaderTableCell>("ConferenceHeaderTableCell"),
        cell<ChangePhoneTableCell>("ChangePhoneTableCell"),
        cell<ChangePasswordCell>("ChangePasswordCell"),
        cell<BookTourTableCell>("BookTourTableCell"),
        {"RepairContextTableCell", [] { ASSERT_TRUE(RepairContextTableCell::load()); }},
        cell<EnterRecordHistoryTableViewCell>("EnterRecordHistoryTableViewCell"),
        // Its two-tone figures are a type the row makes known as it loads.
        {"OrderTableOrderCell", [] { ASSERT_TRUE(OrderTableOrderCell::load()); }},
        cell<MyConferenceTableCell>("MyConferenceTableCell"),
    };
    return all;
}

ui::ControllerRegistry& registry() {
    return ui::ControllerRegistry::shared();
}

}  // namespace

class LayoutFilesTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        registry().reset();
        Program::registerControllers();
    }
    void TearDown() override {
        registry().reset();
        CoreFixture::TearDown();
    }
};

TEST_F(LayoutFilesTest, EveryLayoutFileBelongsToARegisteredScreenOrACellRow) {
    auto folder = std::filesystem::path(QUORIN_SOURCE_RESOURCES) / "layouts";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        if (cellRows().count(name)) continue;
        ASSERT_TRUE(registry().contains(name))
            << entry.path().filename() << " belongs to no registered screen and no cell row";
        EXPECT_EQ(registry().make(name)->layoutName(), name);
    }
    EXPECT_GT(files, 0);
}

TEST_F(LayoutFilesTest, EveryLayoutFileLoadsIntoItsClass) {
    int screens = 0;
    for (const auto& name : registry().names()) {
        auto screen = registry().make(name);
        if (screen->layoutName().empty()) continue;
        ++screens;
        SCOPED_TRACE(name);
        try {
            ASSERT_TRUE(screen->view());
        } catch (const ui::LayoutBindingError& error) {
            ADD_FAILURE() << error.what();
        }
        settle();
    }
    EXPECT_GT(screens, 0);
    for (const auto& [file, load] : cellRows()) {
        SCOPED_TRACE(file);
        try {
            load();
        } catch (const ui::LayoutBindingError& error) {
            ADD_FAILURE() << error.what();
        }
        settle();
    }
}
