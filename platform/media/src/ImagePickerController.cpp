/*
 * Runs the photo picker screen. viewDidLoad titles it by source, adds a Cancel button and builds a
 * table from the shared PhotoLibrary's list. A row tap calls choose, which asks the library to
 * load that photo. The answer returns through didLoad on the main loop and goes to the delegate,
 * while Cancel goes to the delegate's didCancel, whose default dismisses. Both callbacks are bound
 * weakly, so a picker already released receives nothing.
 */
#include "media/ImagePickerController.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/SystemTexts.h"
#include "ui/WeakCallback.h"

namespace media {

namespace {
constexpr const char* kRowIdentifier = "photo";
}  // namespace

void ImagePickerControllerDelegate::didCancel(ImagePickerController& picker) {
    picker.dismiss(true);
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    // The photo library source is always available; the camera depends on the shared library's
    // camera flag.
    return type == ImagePickerSourceType::PhotoLibrary ||
           PhotoLibrary::shared().isCameraAvailable();
}

void ImagePickerController::present(ui::ViewController& presenter, bool animated) {
    auto navigation = presenter.navigationController();
    if (!navigation) return;
    navigation->pushViewController(shared_from_this(), animated);
}

void ImagePickerController::dismiss(bool animated) {
    if (auto navigation = navigationController()) {
        navigation->removeViewController(shared_from_this(), animated);
    }
}

void ImagePickerController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    setTitle(ui::SystemTexts::text(sourceType_ == ImagePickerSourceType::Camera
                                       ? ui::SystemText::Camera
                                       : ui::SystemText::Photos));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::make({
        .title = ui::SystemTexts::text(ui::SystemText::Cancel),
        .action = ui::weakCallback(this, &ImagePickerController::cancel),
    }));
    // The list is copied once when the view loads, so rows index into this copy even if the
    // library changes later.
    photos_ = PhotoLibrary::shared().photos();
    table_ = std::make_shared<ui::TableView>(view()->bounds());
    table_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table_->setDataSource(this);
    table_->setDelegate(this);
    view()->addSubview(table_);
}

int ImagePickerController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(photos_.size());
}

std::shared_ptr<ui::TableViewCell> ImagePickerController::cellForRow(ui::TableView& table,
                                                                     ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kRowIdentifier, [] {
        return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kRowIdentifier);
    });
    cell->textLabel()->setText(photos_[static_cast<size_t>(indexPath.row)].name);
    return cell;
}

void ImagePickerController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    choose(indexPath.row);
}

void ImagePickerController::choose(int row) {
    // Only one load runs at a time: taps during a load, and rows outside the list, are ignored.
    if (loading_ || row < 0 || row >= static_cast<int>(photos_.size())) return;
    loading_ = true;
    PhotoLibrary::shared().load(photos_[static_cast<size_t>(row)],
                                ui::weakCallback(this, &ImagePickerController::didLoad));
}

void ImagePickerController::didLoad(const PhotoLibrary::Loaded& loaded) {
    // Cleared before anything else, so after a failed load another row can still be chosen.
    loading_ = false;
    if (!loaded.image) {
        // Another may be chosen; what went wrong is for the log.
        foundation::log("photo not loaded: {}", loaded.error);
        return;
    }
    // Keeps the picker alive while the delegate runs, since the delegate may dismiss it and drop
    // the last other reference.
    auto keep = shared_from_this();
    if (auto owner = delegate_.lock()) owner->didFinishPickingImage(*this, loaded.image);
}

void ImagePickerController::cancel() {
    auto keep = shared_from_this();
    if (auto owner = delegate_.lock()) {
        owner->didCancel(*this);
    } else {
        // With no delegate left, Cancel still takes the picker off its stack.
        dismiss(true);
    }
}

}  // namespace media
