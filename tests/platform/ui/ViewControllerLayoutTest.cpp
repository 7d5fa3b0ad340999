/*
 * Checks that loading a controller's layout file binds the outlets and actions declared in its
 * constructor, and wires the file's owner connections, so the controller becomes a field's
 * delegate and a table's data source. Each test builds a LoginScreen with a layout name and a
 * shared click counter. The view loads on the first view() or show(). A layout that does not fit
 * must throw a LayoutBindingError whose message names the file and the element's path, and it must
 * leave no view loaded. Views that outlive their screen must stop reaching it.
 */
#include <gtest/gtest.h>

#include "ControllersTestSupport.h"
#include "ui/Button.h"
#include "ui/LayoutBindingError.h"
#include "ui/TableView.h"
#include "ui/TextField.h"

using namespace ui;

namespace {

// The screen of the layout files: two outlets and one action, and for the full layout a second
// field and a table whose data source and delegate it is.
class LoginScreen : public ViewController,
                    public TextFieldDelegate,
                    public TableViewDataSource,
                    public TableViewDelegate {
public:
    // full decides whether the password field and table outlets are declared as well; the misfit
    // cases pass false, so only the two outlets and the action are asked of their files.
    LoginScreen(std::string layout, bool full, std::shared_ptr<int> clicks)
        : layout_(std::move(layout)), clicks_(std::move(clicks)) {
        declareOutlet("textfieldUser", textfieldUser);
        declareOutlet("buttonLogin", buttonLogin);
        if (full) {
            declareOutlet("textfieldPassword", textfieldPassword);
            declareOutlet("tableOther", tableOther);
        }
        // The action writes through the shared counter, so the fixture can still read the count
        // after the screen itself is destroyed.
        declareAction("onLoginClick", [this] { ++*clicks_; });
    }
    std::string layoutName() const override { return layout_; }

    // Three rows is the count the loading test expects among the table's visible cells.
    int numberOfRows(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath) override {
        // A queued cell with the identifier is reused when there is one; otherwise a new
        // default-style cell with the same identifier is made.
        auto cell = table.dequeueReusableCell("cell");
        return cell ? cell : std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cell");
    }

    // Empty until loading binds them by the names declared in the constructor.
    std::shared_ptr<TextField> textfieldUser, textfieldPassword;
    std::shared_ptr<Button> buttonLogin;
    std::shared_ptr<TableView> tableOther;

private:
    std::string layout_;
    std::shared_ptr<int> clicks_;
};

}  // namespace

class ViewControllerLayoutTest : public ControllersTest {
protected:
    // Shared with every screen a test makes, so clicks stay countable whichever screen ran the
    // action.
    std::shared_ptr<int> clicks = std::make_shared<int>(0);
};

TEST_F(ViewControllerLayoutTest, LoadingBindsOutletsActionsAndOwnerConnections) {
    auto screen = std::make_shared<LoginScreen>("ControllerLoginScreen", true, clicks);
    // Making the controller does not load its view; showing it does.
    EXPECT_FALSE(screen->isViewLoaded());
    auto window = show(screen);
    ASSERT_TRUE(screen->isViewLoaded());
    ASSERT_TRUE(screen->textfieldUser);
    ASSERT_TRUE(screen->textfieldPassword);
    ASSERT_TRUE(screen->buttonLogin);
    ASSERT_TRUE(screen->tableOther);
    // The placeholder and the row height checked below are not set in code, so they come from the
    // layout file.
    EXPECT_EQ(screen->textfieldUser->placeholder(), "email/phone");
    EXPECT_TRUE(screen->textfieldUser->isDescendantOf(*screen->view()));
    // Compared through the base pointers, because under multiple inheritance a base's address need
    // not be the screen's own address.
    EXPECT_EQ(screen->textfieldUser->delegate(), static_cast<TextFieldDelegate*>(screen.get()));
    EXPECT_EQ(screen->tableOther->dataSource(), static_cast<TableViewDataSource*>(screen.get()));
    EXPECT_EQ(screen->tableOther->rowHeight(), 50);
    // All three rows from numberOfRows are expected to be laid out as visible cells.
    EXPECT_EQ(screen->tableOther->visibleCells().size(), 3u);

    // The action is the button's touch-up-inside.
    Rect r = screen->buttonLogin->convertRectToView(screen->buttonLogin->bounds(), nullptr);
    // The button's bounds are converted with nullptr as the target, and the centre of the result
    // is tapped on the window; one tap must run the action exactly once.
    window->tap({r.midX(), r.midY()});
    EXPECT_EQ(*clicks, 1);
}

TEST_F(ViewControllerLayoutTest, MisfitsFailLoudlyNamingFileAndElement) {
    struct Case {
        std::string layout;
        std::vector<std::string> fragments;
    };
    // Every fragment of a case must appear in the message: the file name, the element's path given
    // as subviews indices from the root, the offending name, and what was wrong with it.
    const Case cases[] = {
        {"ControllerMissingOutlet", {"ControllerMissingOutlet.json", "\"buttonLogin\"", "missing"}},
        {"ControllerUndeclaredAction",
         {"ControllerUndeclaredAction.json", "subviews[1]", "\"onMystery\"", "not declared"}},
        {"ControllerWrongType",
         {"ControllerWrongType.json", "subviews[1]", "\"textfieldUser\"", "Button",
          "ui::TextField"}},
        {"ControllerUndeclaredOutlet",
         {"ControllerUndeclaredOutlet.json", "subviews[0].subviews[0]", "\"labelExtra\"",
          "not declared"}},
        {"ControllerUnknownType", {"ControllerUnknownType.json", "subviews[2]", "Sparkle"}},
        {"ControllerNoSuchFile", {"ControllerNoSuchFile.json"}},
    };
    for (const auto& c : cases) {
        auto screen = std::make_shared<LoginScreen>(c.layout, false, clicks);
        try {
            // view() starts the load, which must throw for each of these layouts.
            screen->view();
            ADD_FAILURE() << c.layout << " loaded without complaint";
        } catch (const LayoutBindingError& error) {
            std::string message = error.what();
            for (const auto& fragment : c.fragments) {
                EXPECT_NE(message.find(fragment), std::string::npos)
                    << c.layout << ": \"" << message << "\" lacks " << fragment;
            }
        }
        // Checked whether or not a throw came, so a failed load never leaves the controller
        // holding a partly bound view.
        EXPECT_FALSE(screen->isViewLoaded()) << c.layout << ": no half-bound view is kept";
    }
}

// The layout wires the table's data source to its owner, and this owner does not implement
// TableViewDataSource; the load must be refused at that table's path.
TEST_F(ViewControllerLayoutTest, AnOwnerThatIsNotTheDataSourceIsRefused) {
    // A plain controller declaring the outlets but implementing no table interface.
    class Plain : public ViewController {
    public:
        Plain() {
            declareOutlet("textfieldUser", field);
            declareOutlet("buttonLogin", button);
        }
        std::string layoutName() const override { return "ControllerNotADataSource"; }
        std::shared_ptr<TextField> field;
        std::shared_ptr<Button> button;
    };
    auto screen = std::make_shared<Plain>();
    try {
        screen->view();
        ADD_FAILURE() << "loaded";
    } catch (const LayoutBindingError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("subviews[2]"), std::string::npos) << message;
        EXPECT_NE(message.find("TableViewDataSource"), std::string::npos) << message;
        // path() gives the element path alone, while what() carries it inside a longer message.
        EXPECT_EQ(error.path(), "subviews[2]");
    }
}

TEST_F(ViewControllerLayoutTest, ViewsThatOutliveTheirScreenNoLongerReachIt) {
    auto screen = std::make_shared<LoginScreen>("ControllerLoginScreen", true, clicks);
    // The comma expression loads the view before the outlet is read, so button holds the bound
    // button rather than an empty pointer.
    auto button = (screen->view(), screen->buttonLogin);
    auto field = screen->textfieldUser;
    auto table = screen->tableOther;
    // screen was the only owner, so this destroys the controller while its views live on in the
    // locals above.
    screen.reset();
    // The event is sent straight to the button, with no window involved, and it must not reach the
    // destroyed screen's action.
    button->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(*clicks, 0);
    EXPECT_EQ(field->delegate(), nullptr);
    EXPECT_EQ(table->dataSource(), nullptr);
    EXPECT_EQ(table->tableDelegate(), nullptr);
}
