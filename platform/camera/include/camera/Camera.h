#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "camera/Frame.h"
#include "foundation/Result.h"
#include "foundation/RunLoop.h"

namespace camera {

class BarcodeReaderView;

// The device's camera as the program pretends it. There is no lens: frames come from picture
// files the program is given, or from whoever delivers one (a script's `scan`, a test). A frame
// goes to the reader view that is capturing (the one started last); with none it is dropped.
//
// Picture files are shown one after another, `interval` seconds apart on the run loop's clock,
// from the moment a reader starts capturing until it stops; the next start goes on with the
// next picture, and after the last comes the first again. Main thread only.
class Camera {
public:
    // Beyond this, a folder's pictures are not read.
    static constexpr size_t kMaxPictures = 64;
    static constexpr double kDefaultInterval = 1.0;

    static Camera& shared();

    // Reader views, as they start and stop capturing.
    void attach(const std::shared_ptr<BarcodeReaderView>& reader);
    void detach(const BarcodeReaderView& reader);
    std::shared_ptr<BarcodeReaderView> capturingReader() const;

    // Hands `frame` to the capturing reader; false when none captures or the frame is invalid.
    bool deliver(const Frame& frame);

    // The pictures shown while a reader captures (none: the camera shows only what is
    // delivered).
    void setPictures(std::vector<Frame> pictures, double interval = kDefaultInterval);

    // A PNG or JPEG file as a frame; an Error naming the file and what is wrong otherwise.
    static foundation::Result<Frame> readPicture(const std::filesystem::path& file);
    // The file itself, or the PNG and JPEG files of a folder in name order (at most
    // kMaxPictures), each read; an Error for a missing path, a folder without pictures or a
    // file that cannot be read.
    static foundation::Result<std::vector<Frame>> readPictures(const std::filesystem::path& path);

    // No reader, no pictures (tests start afresh).
    void reset();

private:
    Camera() = default;
    void showNextPicture();
    void startPictures();
    void stopPictures();

    std::weak_ptr<BarcodeReaderView> reader_;
    std::vector<Frame> pictures_;
    double interval_ = kDefaultInterval;
    size_t next_ = 0;
    std::shared_ptr<foundation::Timer> timer_;
};

}  // namespace camera
