/*
 * Tests the process-wide registry that maps class names to screen makers: registerClass files a
 * ViewController subclass under its own class name, make by name builds a new screen, and the
 * typed make also checks the screen against a wanted interface. The registry is one shared object,
 * so the fixture resets it before and after each test and no registration leaks between tests.
 * Failures are ControllerRegistryError exceptions, and the tests check for the names they expect
 * in those messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/ControllerRegistry.h"
#include "ui/ViewController.h"

using ui::ControllerRegistry;
using ui::ControllerRegistryError;

// Outside any namespace, so that their class names read as a layer would spell them.
class BookingScreen : public ui::ViewController {};
class OtherScreen : public ui::ViewController {};

// What a lower layer may know of a screen above it.
class Refreshing {
public:
    virtual ~Refreshing() = default;
    virtual void refresh() = 0;
};
// Counts its refresh calls so a test can see that the Refreshing pointer it got back is this very
// screen.
class RefreshingScreen : public ui::ViewController, public Refreshing {
public:
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

namespace {

// The process-wide registry, emptied before and after each test.
class ControllerRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { registry().reset(); }
    void TearDown() override { registry().reset(); }
    static ControllerRegistry& registry() { return ControllerRegistry::shared(); }

    // The message of the ControllerRegistryError that `make` throws, or "" when none is.
    template <class Make>
    static std::string failure(Make make) {
        try {
            make();
        } catch (const ControllerRegistryError& error) {
            return error.what();
        }
        return "";
    }
};

}  // namespace

TEST_F(ControllerRegistryTest, MakesANewScreenOfTheClassRegisteredUnderItsName) {
    registry().registerClass<BookingScreen>();
    EXPECT_TRUE(registry().contains("BookingScreen"));
    EXPECT_FALSE(registry().contains("OtherScreen"));

    auto first = registry().make("BookingScreen");
    auto second = registry().make("BookingScreen");
    ASSERT_TRUE(first && second);
    // Two makes give two distinct objects, so the registry keeps a maker per name rather than one
    // shared instance.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->className(), "BookingScreen");
    // The screen made is of the registered class, not just a ViewController that reports its name.
    EXPECT_TRUE(std::dynamic_pointer_cast<BookingScreen>(first));
}

TEST_F(ControllerRegistryTest, AnUnregisteredNameFailsLoudlyNamingItAndWhatIsRegistered) {
    // Nothing is registered yet, so only the quoted name is checked here, not the list of what is
    // registered.
    EXPECT_NE(failure([] {
                  registry().make("HomePageViewController");
              }).find("no screen is registered as \"HomePageViewController\""),
              std::string::npos);
    registry().registerClass<BookingScreen>();
    registry().registerClass<OtherScreen>();
    // The name is misspelt on purpose. The message must quote it as given and list the registered
    // names, comma-separated.
    auto message = failure([] { registry().make("BookingScren"); });
    EXPECT_NE(message.find("\"BookingScren\""), std::string::npos) << message;
    EXPECT_NE(message.find("BookingScreen, OtherScreen"), std::string::npos) << message;
}

TEST_F(ControllerRegistryTest, ATypedMakeReachesAnInterfaceAndRefusesAnotherClass) {
    registry().registerClass<RefreshingScreen>();
    registry().registerClass<BookingScreen>();

    // The typed make hands back the screen through its Refreshing base. Casting it back to
    // RefreshingScreen shows that the call reached the screen itself.
    auto refreshing = registry().make<Refreshing>("RefreshingScreen");
    refreshing->refresh();
    EXPECT_EQ(std::dynamic_pointer_cast<RefreshingScreen>(refreshing)->refreshes, 1);

    // BookingScreen is no Refreshing, so the typed make throws, naming both the screen's class and
    // the interface wanted.
    auto message = failure([] { registry().make<Refreshing>("BookingScreen"); });
    EXPECT_NE(message.find("\"BookingScreen\" is a BookingScreen"), std::string::npos) << message;
    EXPECT_NE(message.find("Refreshing"), std::string::npos) << message;
}

TEST_F(ControllerRegistryTest, RegisteringANameAgainReplacesItsMaker) {
    registry().registerClass<BookingScreen>();
    // A test's stand-in under the real name.
    registry().registerController("BookingScreen", [] { return std::make_shared<OtherScreen>(); });
    EXPECT_EQ(registry().make("BookingScreen")->className(), "OtherScreen");
    // Replacing the maker keeps one entry, not a duplicate name.
    EXPECT_EQ(registry().names(), std::vector<std::string>{"BookingScreen"});
}

TEST_F(ControllerRegistryTest, BrokenRegistrationsAreRefused) {
    auto booking = [] { return std::make_shared<BookingScreen>(); };
    // An empty name is refused as it is registered.
    EXPECT_FALSE(failure([&] { registry().registerController("", booking); }).empty());
    // A null maker is also refused at registration time.
    EXPECT_FALSE(failure([] { registry().registerController("Nothing", nullptr); }).empty());
    // A maker that returns an empty pointer passes registration. It only fails when make runs it,
    // with "made nothing" in the message.
    registry().registerController("Empty", [] { return std::shared_ptr<ui::ViewController>(); });
    EXPECT_NE(failure([] { registry().make("Empty"); }).find("made nothing"), std::string::npos);
    // reset drops every name, including the ones from this test.
    registry().reset();
    EXPECT_TRUE(registry().names().empty());
}
