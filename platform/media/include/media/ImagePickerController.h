#pragma once

#include <memory>
#include <vector>

#include "media/PhotoLibrary.h"
#include "ui/Image.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/WeakDelegate.h"

namespace media {

enum class ImagePickerSourceType { PhotoLibrary, Camera };

class ImagePickerController;

// What the photo picker tells its owner.
class ImagePickerControllerDelegate : public virtual ui::Delegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // The chosen picture, as it is (the stand-in crops nothing). The owner dismisses the picker.
    virtual void didFinishPickingImage(ImagePickerController& picker, ui::ImagePtr image) = 0;
    // "Cancel": the picker goes unless the owner says otherwise.
    virtual void didCancel(ImagePickerController& picker);
};

// The photo picker: a screen listing the pictures of the PhotoLibrary, titled after its source
// ("Photos" or "Camera", in the toolkit's language). A tap on a row loads that picture and
// hands it to the delegate; the bar's "Cancel" tells the delegate. The toolkit has no modal
// presentation, so `present` pushes the picker on the presenting screen's navigation stack and
// `dismiss` takes it off again. The delegate is held weakly, and a picture that arrives after
// the picker has gone is dropped. Main thread.
class ImagePickerController : public ui::ViewController,
                              private ui::TableViewDataSource,
                              private ui::TableViewDelegate {
public:
    ImagePickerController() = default;

    // The photo library always; the camera when the library says there is one.
    static bool isSourceTypeAvailable(ImagePickerSourceType type);

    void setSourceType(ImagePickerSourceType type) { sourceType_ = type; }
    // Whether the person picking may crop the picture; the stand-in offers no cropping.
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }

    void setDelegate(ImagePickerControllerDelegate* delegate) { delegate_ = delegate; }
    ImagePickerControllerDelegate* delegate() const { return delegate_; }

    // Pushes the picker on `presenter`'s navigation stack; nothing when it has none.
    void present(ui::ViewController& presenter, bool animated);
    // Takes the picker off its stack, back to the screen it was presented from.
    void dismiss(bool animated);

    // What a tap on a row and on "Cancel" do.
    void choose(int row);
    void cancel();

    const std::vector<PhotoLibrary::Photo>& photos() const { return photos_; }
    const std::shared_ptr<ui::TableView>& table() const { return table_; }

protected:
    void viewDidLoad() override;

private:
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;
    void didLoad(const PhotoLibrary::Loaded& loaded);

    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    ui::WeakDelegate<ImagePickerControllerDelegate> delegate_;
    std::vector<PhotoLibrary::Photo> photos_;
    std::shared_ptr<ui::TableView> table_;
    bool loading_ = false;
};

}  // namespace media
