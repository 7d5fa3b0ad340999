#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "ui/LayoutLoader.h"
#include "ui/TextView.h"

using namespace ui;

namespace {

struct ReturnWatcher : TextFieldDelegate {
    int returns = 0;
    std::vector<std::string> replacements;
    bool shouldReturn(TextField&) override {
        ++returns;
        return true;
    }
    bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string& text) override {
        replacements.push_back(text);
        return true;
    }
};

}  // namespace

class TextViewTest : public ControlsTest {};

TEST_F(TextViewTest, TheReturnKeyTypesALineBreakThroughTheDelegateInsteadOfReturning) {
    auto root = makeRoot();
    auto view = add<TextView>(root, {10, 10, 200, 150});
    ReturnWatcher watcher;
    view->setDelegate(&watcher);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->typeText("水管");
    view->pressReturn();
    view->typeText("漏水");
    EXPECT_EQ(view->text(), "水管\n漏水");
    EXPECT_EQ(watcher.returns, 0);
    EXPECT_EQ(watcher.replacements.back(), "水");
    EXPECT_TRUE(view->isEditing()) << "the return key does not end the editing";
    EXPECT_TRUE(view->isMultiline());

    auto field = add<TextField>(root, {10, 200, 200, 30});
    EXPECT_FALSE(field->isMultiline());
    view->setDelegate(nullptr);
}

TEST_F(TextViewTest, LayoutFilesMakeTextViewsWithTheFieldsProperties) {
    TextView::registerLayoutTypes();
    auto loaded = LayoutLoader::parse(
        R"({"type": "View", "frame": [0, 0, 320, 200], "subviews": [
              {"type": "TextView", "name": "context", "frame": [10, 10, 300, 150],
               "font": 14, "text": "一行"}]})",
        "inline");
    ASSERT_TRUE(loaded) << loaded.error().describe();
    auto view = std::dynamic_pointer_cast<TextView>(loaded.value().root->findByName("context"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text(), "一行");
    EXPECT_EQ(view->font().size, 14);
}
