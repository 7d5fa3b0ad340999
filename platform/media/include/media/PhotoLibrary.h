#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/Image.h"

namespace media {

// The pictures a photo picker offers, standing in for the device's photo library and camera.
// The program names a folder: its PNG and JPEG files, by name; a test gives pictures of its
// own. The camera is there only when someone says so (the program does with a folder): with
// none the picker's camera source is unavailable, as on a device without one. Main thread.
class PhotoLibrary {
public:
    struct Photo {
        std::string name;              // what the picker lists
        std::filesystem::path file{};  // read and decoded when chosen ...
        ui::ImagePtr image{};          // ... unless the picture is given
    };
    // A chosen picture, or why there is none.
    struct Loaded {
        ui::ImagePtr image;
        std::string error;  // empty with a picture
    };

    static PhotoLibrary& shared();

    // The folder's pictures, listed afresh each time the picker asks; the camera comes with it.
    void setFolder(std::filesystem::path folder);
    // Pictures of the caller's own, in order, in place of any folder.
    void setPhotos(std::vector<Photo> photos);
    void setCameraAvailable(bool available) { cameraAvailable_ = available; }
    bool isCameraAvailable() const { return cameraAvailable_; }
    // No folder, no pictures, no camera.
    void reset();

    std::vector<Photo> photos() const;
    // The photo's picture, answered on the main loop (never at once): a given picture as it is,
    // a file read and decoded on the background queue; a file over the picture limit
    // (ui::Image::kMaxFileBytes) is refused.
    void load(const Photo& photo, std::function<void(const Loaded&)> done) const;

private:
    std::filesystem::path folder_;
    std::vector<Photo> given_;
    bool cameraAvailable_ = false;
};

}  // namespace media
