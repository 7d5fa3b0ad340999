/*
 * Tests building view trees from JSON layouts. LayoutLoader::loadNamed, load and parse return a
 * foundation::Result. On success it holds a LayoutResult: the root view, outlets by name with
 * their paths, action bindings and connections. On failure it holds an error with the file, a line
 * and a reason. The tests read the ControlsSampleLayout file and check its properties, bindings
 * and live touches. They then go through refused layouts, malformed or oversized JSON,
 * autoresizing masks applied when the root is resized, and a type registered with ViewFactory that
 * inherits Label's properties.
 */
#include "ControlsTestSupport.h"
#include "TestFolders.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutLoader.h"
#include "ui/LayoutProperty.h"
#include "ui/PageControl.h"
#include "ui/ScrollView.h"
#include "ui/Switch.h"
#include "ui/TextField.h"
#include "ui/TouchSimulation.h"
#include "ui/ViewFactory.h"

using namespace ui;

class LayoutLoaderTest : public ControlsTest {
protected:
    template <class T>
    static std::shared_ptr<T> outlet(const LayoutResult& layout, const std::string& name) {
        auto it = layout.outlets.find(name);
        return it == layout.outlets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
};

TEST_F(LayoutLoaderTest, SampleFileBuildsTheViewTree) {
    auto loaded = LayoutLoader::loadNamed("ControlsSampleLayout");
    // If loading fails, describe() is streamed into the failure message so the reason shows in the
    // test log.
    ASSERT_TRUE(loaded) << loaded.error().describe();
    const auto& layout = *loaded;
    EXPECT_EQ(layout.root->frame(), Rect(0, 0, 320, 504));
    EXPECT_EQ(layout.root->backgroundColor(), Color::white());
    // Five direct children; the banner views sit one level down, under subviews[4].
    ASSERT_EQ(layout.root->subviews().size(), 5u);

    auto title = outlet<Label>(layout, "labelTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "会员登录");
    EXPECT_EQ(title->font(), Font::bold(18));
    EXPECT_EQ(title->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(title->textColor(), *Color::fromHex("#333333"));
    EXPECT_EQ(title->name(), "labelTitle");

    auto user = outlet<TextField>(layout, "textfieldUser");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->keyboardType(), KeyboardType::EmailAddress);
    EXPECT_EQ(user->returnKeyType(), ReturnKeyType::Next);
    EXPECT_EQ(user->borderStyle(), TextBorderStyle::RoundedRect);
    EXPECT_EQ(user->placeholder(), "email/phone");
    EXPECT_TRUE(outlet<TextField>(layout, "textfieldPassword")->isSecureTextEntry());

    auto login = outlet<Button>(layout, "buttonLogin");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->currentTitle(), "login");
    EXPECT_EQ(login->titleForState(ControlState::Disabled), "wait");
    EXPECT_EQ(login->titleLabel()->font(), Font::system(16));
    EXPECT_EQ(login->cornerRadius(), 5);
    EXPECT_TRUE(login->clipsToBounds());
    ASSERT_TRUE(login->currentImage());
    EXPECT_EQ(login->currentImage()->size(), (Size{20, 20}));

    auto scroll = outlet<ScrollView>(layout, "scrollBanner");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->contentSize(), (Size{960, 150}));
    EXPECT_TRUE(scroll->isPagingEnabled());
    EXPECT_FALSE(scroll->bounces());
    auto picture = std::dynamic_pointer_cast<ImageView>(scroll->subviews().at(0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->contentMode(), ContentMode::AspectFit);
    EXPECT_EQ(picture->image()->size(), (Size{12, 20}));

    auto page = outlet<PageControl>(layout, "pageBanner");
    EXPECT_EQ(page->numberOfPages(), 3);
    EXPECT_EQ(page->currentPage(), 2);  // applied after the page count, as written
    EXPECT_TRUE(outlet<Switch>(layout, "switchRemember")->isOn());
    // Tag 7 marks the container that holds the page control, found by searching from the root.
    EXPECT_EQ(layout.root->viewWithTag(7), page->superview());
}

TEST_F(LayoutLoaderTest, ActionsAndConnectionsAreListedWithTheirPaths) {
    auto loaded = LayoutLoader::loadNamed("ControlsSampleLayout");
    ASSERT_TRUE(loaded) << loaded.error().describe();
    std::vector<std::tuple<std::string, ControlEvent, std::string>> actions;
    // Each action is reduced to a tuple so the whole list, order included, is compared in one
    // EXPECT.
    for (const auto& a : loaded->actions) actions.emplace_back(a.action, a.event, a.path);
    // Paths index children from the root: subviews[4].subviews[1] is the second child of the
    // root's fifth child.
    EXPECT_EQ(actions, (std::vector<std::tuple<std::string, ControlEvent, std::string>>{
                           {"onLoginClick", ControlEvent::TouchUpInside, "subviews[3]"},
                           {"onPageChanged", ControlEvent::ValueChanged, "subviews[4].subviews[1]"},
                           {"onRemember", ControlEvent::ValueChanged, "subviews[4].subviews[2]"},
                       }));
    ASSERT_EQ(loaded->connections.size(), 2u);
    // A connection holds the live view, the same pointer the outlet map gives.
    EXPECT_EQ(loaded->connections[0].view, loaded->outlets.at("textfieldUser"));
    EXPECT_EQ(loaded->connections[0].property, "delegate");
    EXPECT_EQ(loaded->outletPaths.at("scrollBanner"), "subviews[4].subviews[0]");
}

TEST_F(LayoutLoaderTest, LoadedTreeTakesTouches) {
    auto loaded = LayoutLoader::loadNamed("ControlsSampleLayout");
    ASSERT_TRUE(loaded) << loaded.error().describe();
    std::vector<std::string> fired;
    for (const auto& binding : loaded->actions) {
        // Each binding gets a closure that records its action name; fired is captured by reference
        // and lives until the test ends.
        binding.control->addAction(
            binding.event, [&fired, name = binding.action](Control&) { fired.push_back(name); });
    }
    auto user = outlet<TextField>(*loaded, "textfieldUser");
    EXPECT_TRUE(TouchSimulation::tapView(user));
    EXPECT_TRUE(user->isFirstResponder());
    user->typeText("ada@example.com");
    EXPECT_EQ(user->text(), "ada@example.com");

    // The page control is never tapped, so onPageChanged is absent. The switch starts on, and the
    // tap turns it off and fires onRemember.
    EXPECT_TRUE(TouchSimulation::tapView(loaded->outlets.at("buttonLogin")));
    TouchSimulation::tapView(loaded->outlets.at("switchRemember"));
    EXPECT_EQ(fired, (std::vector<std::string>{"onLoginClick", "onRemember"}));
    EXPECT_FALSE(outlet<Switch>(*loaded, "switchRemember")->isOn());

    auto scroll = outlet<ScrollView>(*loaded, "scrollBanner");
    // A 200-point leftward drag in root coordinates. settle runs the loop until the paging scroll
    // comes to rest, here one page in at x 320.
    TouchSimulation::drag(loaded->root, {250, 280}, {50, 280});
    loop().settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));
}

TEST_F(LayoutLoaderTest, BadLayoutsNameTheFileAndTheElement) {
    struct Case {
        std::string name;
        std::string json;
        std::string path;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"unknown type", R"({"type": "View", "subviews": [{"type": "View"}, {"type": "Lable"}]})",
         "subviews[1]", "unknown type \"Lable\""},
        {"unknown property deep down",
         R"({"type": "View", "subviews": [{"type": "View", "subviews": [{"type": "Label", "colour": "#FFFFFF"}]}]})",
         "subviews[0].subviews[0]", "unknown property \"colour\" for a Label"},
        {"property of another type", R"({"type": "Label", "placeholder": "x"})", "root",
         "unknown property \"placeholder\""},
        {"frame of the wrong kind", R"({"type": "View", "frame": "0,0,10,10"})", "root",
         "property \"frame\": expected [x, y, width, height]"},
        {"frame with three numbers", R"({"type": "View", "frame": [0, 0, 10]})", "root",
         "property \"frame\""},
        {"colour that is no colour", R"({"type": "View", "backgroundColor": "#GGHHII"})", "root",
         "property \"backgroundColor\": expected a colour"},
        {"number as text", R"({"type": "Label", "numberOfLines": "2"})", "root",
         "property \"numberOfLines\": expected a whole number"},
        {"unknown keyboard", R"({"type": "TextField", "keyboardType": "emoji"})", "root",
         "property \"keyboardType\": expected one of \"default\""},
        {"unknown button state", R"({"type": "Button", "title": {"pressed": "x"}})", "root",
         "unknown state \"pressed\""},
        {"missing image",
         R"({"type": "View", "subviews": [{"type": "ImageView", "image": "no_such_picture"}]})",
         "subviews[0]", "no image named \"no_such_picture\""},
        {"action on a label",
         R"({"type": "View", "subviews": [{"type": "Label", "action": "onTap"}]})", "subviews[0]",
         "\"action\" on a Label, which is not a control"},
        {"unknown event", R"({"type": "Button", "action": "onTap", "event": "LongPress"})", "root",
         "\"event\" must name a control event"},
        {"duplicate outlet",
         R"({"type": "View", "subviews": [{"type": "View", "name": "a"}, {"type": "Label", "name": "a"}]})",
         "subviews[1]", "the name \"a\" is already used by subviews[0]"},
        {"subviews not a list", R"({"type": "View", "subviews": {"type": "View"}})", "root",
         "\"subviews\" must be a list"},
        {"element not an object", R"({"type": "View", "subviews": ["Label"]})", "subviews[0]",
         "an element must be a JSON object"},
        {"no type", R"({"frame": [0, 0, 1, 1]})", "root", "the element has no \"type\""},
        {"delegate not the owner", R"({"type": "TextField", "delegate": "someone"})", "root",
         "\"delegate\" must be \"owner\""},
        {"mask as one text", R"({"type": "View", "autoresizingMask": "flexibleWidth"})", "root",
         "property \"autoresizingMask\": expected a list of"},
        {"unknown mask name", R"({"type": "View", "autoresizingMask": ["flexibleDepth"]})", "root",
         "property \"autoresizingMask\""},
        {"mask name twice",
         R"({"type": "View", "autoresizingMask": ["flexibleWidth", "flexibleWidth"]})", "root",
         "property \"autoresizingMask\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name is given only so that errors can name it; the JSON comes from the string.
        auto loaded = LayoutLoader::parse(c.json, "layouts/Broken.json");
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().file, "layouts/Broken.json");
        // rfind(prefix, 0) == 0 checks that the reason begins with the element's path and ": ";
        // the top element is reported as "root".
        EXPECT_EQ(loaded.error().reason.rfind(c.path + ": ", 0), 0u) << loaded.error().reason;
        // The problem is matched as a substring because the reason may go on, for example to list
        // the accepted values.
        EXPECT_NE(loaded.error().reason.find(c.problem), std::string::npos)
            << loaded.error().reason;
        EXPECT_NE(loaded.error().describe().find("layouts/Broken.json"), std::string::npos);
    }
}

TEST_F(LayoutLoaderTest, MasksLetAFileDrawnFor320PointsFollowAWiderScreen) {
    auto loaded = LayoutLoader::parse(R"({"type": "View", "frame": [0, 0, 320, 504],
        "subviews": [
          {"type": "TextField", "name": "field", "frame": [20, 30, 280, 40],
           "autoresizingMask": ["flexibleWidth"]},
          {"type": "Button", "name": "code", "frame": [200, 80, 100, 40],
           "autoresizingMask": ["flexibleLeftMargin"]},
          {"type": "Label", "name": "caption", "frame": [60, 360, 200, 20],
           "autoresizingMask": ["flexibleLeftMargin", "flexibleRightMargin"]},
          {"type": "View", "name": "fixed", "frame": [20, 400, 100, 20], "autoresizingMask": [],
           "autoresizesSubviews": false}]})",
                                      "layouts/Wide.json");
    ASSERT_TRUE(loaded) << loaded.error().describe();
    // The root grows from 320 by 504 to 414 by 832, so it is 94 wider. flexibleWidth gives 280 +
    // 94 = 374. flexibleLeftMargin gives x 200 + 94 = 294. Both margins share the 94 equally: 60 +
    // 47 = 107. The empty mask keeps "fixed" as it was. No view has a flexible height or top
    // margin, so every y stays.
    loaded->root->setFrame({0, 64, 414, 832});
    EXPECT_EQ(loaded->outlets.at("field")->frame(), Rect(20, 30, 374, 40));
    EXPECT_EQ(loaded->outlets.at("code")->frame(), Rect(294, 80, 100, 40));
    EXPECT_EQ(loaded->outlets.at("caption")->frame(), Rect(107, 360, 200, 20));
    EXPECT_EQ(loaded->outlets.at("fixed")->frame(), Rect(20, 400, 100, 20));
    EXPECT_FALSE(loaded->outlets.at("fixed")->autoresizesSubviews());
}

TEST_F(LayoutLoaderTest, MalformedJsonGivesTheLine) {
    auto loaded = LayoutLoader::parse(
        "{\"type\": \"View\",\n \"frame\": [0, 0, 1, 1],\n \"tag\": }", "Bad.json");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().file, "Bad.json");
    EXPECT_EQ(loaded.error().line, 3);
    EXPECT_NE(loaded.error().reason.find("malformed JSON"), std::string::npos);
}

TEST_F(LayoutLoaderTest, MalformedFilesAreRefusedWithTheirLineNeverThrown) {
    using namespace std::string_literals;
    std::string deep = "{\"type\": \"View\"";
    for (int i = 0; i < 40; ++i) deep += ", \"subviews\": [{\"type\": \"View\"";
    for (int i = 0; i < 40; ++i) deep += "}]";
    deep += "}";
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    // The s suffix makes a std::string that keeps the embedded NUL; a plain literal would end at
    // it.
    const Case cases[] = {
        {"a number beyond a double", "{\"type\": \"View\",\n \"frame\": [0, 0, 1e999, 1]}", 2},
        {"nesting past the limit", deep, 1},
        {"a text that is not UTF-8", "{\"type\": \"Label\",\n\n \"text\": \"\xC3\"}", 3},
        {"a lone surrogate", "{\"type\": \"Label\", \"text\": \"\\udbff\"}", 1},
        {"a NUL byte", "{\"type\": \"View\"\0}"s, 1},
        {"a key given twice in a subview",
         "{\"type\": \"View\", \"subviews\": [\n{\"type\": \"Label\", \"type\": \"Button\"}]}", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared with a value outside ASSERT_NO_THROW so that the assignment made inside the
        // macro can be checked afterwards.
        foundation::Result<LayoutResult> loaded = LayoutResult{};
        ASSERT_NO_THROW(loaded = LayoutLoader::parse(c.text, "Bad.json"));
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().file, "Bad.json");
        EXPECT_EQ(loaded.error().line, c.line);
        EXPECT_NE(loaded.error().reason.find("malformed JSON"), std::string::npos);
    }
}

TEST_F(LayoutLoaderTest, MissingFileIsAnErrorNamingIt) {
    auto loaded = LayoutLoader::loadNamed("NoSuchScreen");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().describe().find("NoSuchScreen.json"), std::string::npos);
    // exists answers for the same names as loadNamed without building anything.
    EXPECT_FALSE(LayoutLoader::exists("NoSuchScreen"));
    EXPECT_TRUE(LayoutLoader::exists("ControlsSampleLayout"));
}

TEST_F(LayoutLoaderTest, AFileOverItsLimitIsRefusedNamingTheLimit) {
    TemporaryFolder folder;
    auto huge = folder.write(
        "Huge.json", "{\"type\": \"View\"}" + std::string(LayoutLoader::kMaxFileBytes, ' '));
    // /dev/zero never ends, so this case returns only if reading stops at the limit.
    for (const std::filesystem::path& file : {huge, std::filesystem::path("/dev/zero")}) {
        auto loaded = LayoutLoader::load(file);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().describe(), file.string() + ": is larger than its limit of 4 MiB");
    }
}

TEST_F(LayoutLoaderTest, RegisteredTypesInheritTheirBasesProperties) {
    struct Badge : Label {
        std::string typeName() const override { return "TestBadge"; }
        int count = 0;
    };
    // Base "Label" lets TestBadge take Label's properties, such as text, alongside its own count,
    // whose setter receives the parsed whole number.
    ViewFactory::shared().registerType(
        {.name = "TestBadge",
         .base = "Label",
         .maker = [] { return View::make<Badge>(); },
         .properties = {
             {"count", LayoutProperty::property<Badge>(LayoutProperty::kInteger, "a whole number",
                                                       [](Badge& b, int n) { b.count = n; })}}});
    auto loaded = LayoutLoader::parse(
        R"({"type": "TestBadge", "text": "3", "count": 3, "frame": [0, 0, 20, 20]})", "Badge.json");
    ASSERT_TRUE(loaded) << loaded.error().describe();
    auto badge = std::dynamic_pointer_cast<Badge>(loaded->root);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->count, 3);
    EXPECT_EQ(badge->text(), "3");
    // "x" fails count's kInteger check, and the error uses the description given when the type was
    // registered.
    auto wrong = LayoutLoader::parse(R"({"type": "TestBadge", "count": "x"})", "Badge.json");
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.error().reason.find("property \"count\": expected a whole number"),
              std::string::npos);
}
