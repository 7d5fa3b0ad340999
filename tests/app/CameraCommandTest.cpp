// The program's script command for the camera, on a screen of the tests' own: a reader view that
// writes what it reads into a label.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CameraCommands.h"
#include "ScriptedScreenFixture.h"
#include "camera/BarcodeReaderView.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "driver/UiDriver.h"
#include "ui/FixedTextMeasurer.h"
#include "ui/Label.h"
#include "ui/TextMeasurer.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// A test screen with a reader view whose delegate is the screen itself, which writes the first
// symbol's data into a label below the reader.
class ReaderScreen : public ViewController, public camera::BarcodeReaderViewDelegate {
public:
    std::shared_ptr<camera::BarcodeReaderView> reader;
    std::shared_ptr<Label> result;

    // The reader keeps a pointer to this screen as its delegate, so that pointer is cleared here
    // before the screen goes.
    ~ReaderScreen() override {
        if (reader) reader->setReaderDelegate(nullptr);
    }
    void readerViewDidReadSymbols(camera::BarcodeReaderView&,
                                  const std::vector<camera::BarcodeSymbol>& symbols,
                                  const ImagePtr&) override {
        // Only the first symbol is written, after "read ", which is what the expect line in the
        // test matches.
        result->setText("read " + symbols.front().data);
    }

protected:
    void viewDidLoad() override {
        reader = std::make_shared<camera::BarcodeReaderView>(Rect{0, 0, 320, 300});
        reader->setReaderDelegate(this);
        view()->addSubview(reader);
        result = std::make_shared<Label>(Rect{0, 320, 320, 40});
        view()->addSubview(result);
    }
};

}  // namespace

class CameraCommandTest : public ScriptedScreenFixture<ReaderScreen> {
protected:
    // Every script this fixture runs can use the camera commands.
    void addCommands(driver::ScriptRunner& runner) override { addCameraCommands(runner); }
};

TEST_F(CameraCommandTest, ScanShowsTheCapturingReaderACodeThatCarriesTheText) {
    // Before start() no reader is capturing, so scan is refused.
    auto refused = run("scan \"门\"\n");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, "no scanner is capturing (open one first)");

    screen->reader->start();
    auto elements = driver->elements();
    EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [](const driver::UiElement& e) {
        return e.imageName == "camera";
    })) << "a capturing reader reads as the camera's picture";
    // After the escapes, scan is given the text {"pid":"P1101"}, and the label must then read that
    // text after "read ".
    auto failure =
        run("scan \"{\\\"pid\\\":\\\"P1101\\\"}\"\nexpect \"read {\\\"pid\\\":\\\"P1101\\\"}\"\n");
    EXPECT_FALSE(failure) << failure->message() << "\n" << failure->screen;

    // 8000 characters are more than any QR code holds, so scan fails with a capacity reason.
    auto tooLong = run("scan \"" + std::string(8000, 'x') + "\"\n");
    ASSERT_TRUE(tooLong);
    EXPECT_NE(tooLong->reason.find("does not fit in a QR code"), std::string::npos);

    // A named element in place of quoted text is refused with the usage message.
    auto wrong = run("scan @reader\n");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->reason, "scan takes \"TEXT\" (what the QR code carries)");
}
