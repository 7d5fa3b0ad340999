/*
 * Drives an image picker through a real window and navigation stack with a UI driver. It checks
 * which pictures the picker offers, what it hands its delegate and how it leaves the screen. The
 * fixture makes a Presenter, wraps it in a NavigationController inside a key window and settles
 * the main run loop. open() then presents a configured picker over it. PhotoLibrary::shared() is
 * filled per test with given images or a folder. MediaStateGuard is declared first, so it is built
 * before every other member and destroyed after all of them.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DriverSteps.h"
#include "MediaStateGuard.h"
#include "TestFolders.h"
#include "driver/UiDriver.h"
#include "foundation/Log.h"
#include "media/ImagePickerController.h"
#include "ui/NavigationController.h"
#include "ui/SystemTexts.h"
#include "ui/Window.h"

using media::ImagePickerController;
using media::ImagePickerSourceType;
using media::PhotoLibrary;

namespace {

// The screen that opens the picker and hears what it picks; it dismisses the picker as an
// owner does.
class Presenter : public ui::ViewController, public media::ImagePickerControllerDelegate {
public:
    // Records the picture, then dismisses the picker itself without animation, since the tests
    // expect the owner, not the picker, to take it away.
    void didFinishPickingImage(ImagePickerController& picker, ui::ImagePtr image) override {
        picked.push_back(image);
        picker.dismiss(false);
    }
    // Counts the cancel before handing on to the base delegate, whose handling the cancel test
    // expects to take the picker off the stack.
    void didCancel(ImagePickerController& picker) override {
        ++cancels;
        ImagePickerControllerDelegate::didCancel(picker);
    }
    std::vector<ui::ImagePtr> picked;
    int cancels = 0;
};

// Encodes a cleared ARGB32 cairo surface of the given size as PNG bytes into a string.
std::string pngOf(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // cairo hands the PNG over in pieces; each is appended to the string passed as
            // closure.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace

class ImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = std::make_shared<Presenter>();
        navigation = ui::NavigationController::make(presenter);
        window = ui::Window::make();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver = std::make_unique<driver::UiDriver>(window);
        settle();
    }
    void settle() {
        std::string pending;
        // Fails the test if the main loop still has work when settle gives up; pending names what
        // was left.
        ASSERT_TRUE(foundation::RunLoop::main().settle(10, &pending)) << pending;
    }
    // Taps what shows `text`, settled (DriverSteps.h).
    void tap(const std::string& text) { testsupport::tapAndSettle(*driver, text); }
    // Presents a picker with editing allowed and the presenter as delegate, without animation, and
    // settles so it is on screen before the test taps.
    std::shared_ptr<ImagePickerController> open(ImagePickerSourceType source) {
        auto picker = std::make_shared<ImagePickerController>();
        picker->setSourceType(source);
        picker->setAllowsEditing(true);
        picker->setDelegate(presenter.get());
        picker->present(*presenter, false);
        settle();
        return picker;
    }

    MediaStateGuard state;  // first made, last gone
    std::shared_ptr<Presenter> presenter;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::unique_ptr<driver::UiDriver> driver;
};

TEST_F(ImagePickerTest, AGivenPictureIsPickedAndHandedToTheOwner) {
    auto given = ui::Image::blank({30, 20}, "given");
    PhotoLibrary::shared().setPhotos({{.name = "portrait.png", .image = given}});
    auto picker = open(ImagePickerSourceType::PhotoLibrary);
    // The picker is pushed onto the navigation stack over the presenter.
    EXPECT_EQ(navigation->topViewController(), picker);
    EXPECT_EQ(driver->title(), "Photos");
    tap("portrait.png");
    // The delegate receives the very image object given to the library.
    EXPECT_EQ(presenter->picked, std::vector<ui::ImagePtr>{given});
    EXPECT_EQ(navigation->topViewController(), presenter) << "the owner dismissed it";
}

TEST_F(ImagePickerTest, AFolderOffersItsPicturesByNameAndSkipsWhatIsBroken) {
    TemporaryFolder folder;
    folder.write("b.png", pngOf(4, 3));
    folder.write("A.JPEG", "not really a JPEG");
    folder.write("notes.txt", "no picture");
    PhotoLibrary::shared().setFolder(folder.path());
    auto picker = open(ImagePickerSourceType::PhotoLibrary);
    std::vector<std::string> names;
    for (const auto& photo : picker->photos()) names.push_back(photo.name);
    // Both picture extensions are listed, the upper-case one included, in name order. The text
    // file is left out, yet the fake JPEG is offered, because its content is only read when it is
    // tapped.
    EXPECT_EQ(names, (std::vector<std::string>{"A.JPEG", "b.png"}));

    {
        auto capture = foundation::Log::capture();
        tap("A.JPEG");
        // The broken file shows up only on tapping: the load fails with a log line and the picker
        // stays open.
        EXPECT_TRUE(capture.contains("photo not loaded: A.JPEG is no PNG or JPEG picture"));
    }
    EXPECT_TRUE(presenter->picked.empty());
    EXPECT_EQ(navigation->topViewController(), picker) << "the member may choose another";

    tap("b.png");
    ASSERT_EQ(presenter->picked.size(), 1u);
    ASSERT_TRUE(presenter->picked[0]->bitmap());
    EXPECT_EQ(presenter->picked[0]->bitmap()->width, 4);
    EXPECT_EQ(presenter->picked[0]->bitmap()->height, 3);
}

// A file is read up to the picture limit every reader keeps: past it, a picture that would
// decode is refused with its limit, and the member may choose another.
TEST_F(ImagePickerTest, APictureFileOverThePictureLimitIsRefused) {
    TemporaryFolder folder;
    std::string png = pngOf(4, 3);
    // Bytes after a PNG's end are never read by its decoder.
    folder.write("at.png", png + std::string(ui::Image::kMaxFileBytes - png.size(), '\0'));
    folder.write("over.png", png + std::string(ui::Image::kMaxFileBytes + 1 - png.size(), '\0'));
    PhotoLibrary::shared().setFolder(folder.path());
    auto picker = open(ImagePickerSourceType::PhotoLibrary);
    {
        auto capture = foundation::Log::capture();
        ASSERT_TRUE(driver->tapText("over.png").ok());
        settle();
        // The refusal states the limit in MiB.
        EXPECT_TRUE(capture.contains("is larger than its limit of 8 MiB"));
    }
    EXPECT_TRUE(presenter->picked.empty());
    // A refused file leaves the picker open for another choice.
    EXPECT_EQ(navigation->topViewController(), picker);

    ASSERT_TRUE(driver->tapText("at.png").ok());
    settle();
    ASSERT_EQ(presenter->picked.size(), 1u);
    ASSERT_TRUE(presenter->picked[0]->bitmap());
    EXPECT_EQ(presenter->picked[0]->bitmap()->width, 4);
}

TEST_F(ImagePickerTest, TheCameraIsThereOnlyWhenTheLibrarySaysSo) {
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
    // The camera counts as unavailable until the library is told otherwise.
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    PhotoLibrary::shared().setCameraAvailable(true);
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    // With Chinese preferred, the camera screen takes its title from SystemTexts in that language.
    ui::SystemTexts::setPreferredLanguage("zh");
    open(ImagePickerSourceType::Camera);
    EXPECT_EQ(driver->title(), "相机");
}

TEST_F(ImagePickerTest, CancelGoesBackAndALatePictureIsDropped) {
    PhotoLibrary::shared().setPhotos({{.name = "one.png", .image = ui::Image::blank({1, 1})}});
    auto picker = open(ImagePickerSourceType::PhotoLibrary);
    tap("Cancel");
    EXPECT_EQ(presenter->cancels, 1);
    EXPECT_EQ(navigation->topViewController(), presenter);

    // Picked, then gone before the picture arrives: nobody hears of it.
    picker = open(ImagePickerSourceType::PhotoLibrary);
    // choose(0) starts loading the first photo. The picker is dismissed and its last strong
    // reference dropped before the loop runs, so the load finishes with no picker left.
    picker->choose(0);
    picker->dismiss(false);
    std::weak_ptr<ImagePickerController> gone = picker;
    picker.reset();
    settle();
    // The weak pointer shows that nothing else, the pending load included, kept the picker alive.
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(presenter->picked.empty());
}
