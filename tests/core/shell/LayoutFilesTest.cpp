#include "CoreFixture.h"
#include "core/widgets/ConferenceHeaderTableCell.h"
#include "core/widgets/LayoutTableViewCell.h"
#include "ui/LayoutBindingError.h"

// That every layout file loads into its class is checked where the program registers every
// layer's screens (tests/app); here, a cell's loading refuses a file that is not a cell's.
class LayoutFilesTest : public CoreFixture {};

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
