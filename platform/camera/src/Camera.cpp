/*
 * Acts as the one shared camera. It holds a weak reference to the capturing reader, a list of
 * pictures and a repeating timer on the main run loop. attach starts the timer and detach stops
 * it. Each tick passes the next picture, going round the list, to deliver, which hands it to the
 * reader. readPicture and readPictures turn PNG and JPEG files into frames for setPictures.
 */
#include "camera/Camera.h"

#include <algorithm>
#include <string>

#include "camera/BarcodeReaderView.h"
#include "foundation/Files.h"
#include "ui/WeakCallback.h"
#include "web/ImageDecoder.h"
#include "web/PictureFile.h"

namespace camera {

Camera& Camera::shared() {
    static Camera camera;
    return camera;
}

// A new reader takes over without the earlier one being stopped; capturingReader simply stops
// returning the earlier one.
void Camera::attach(const std::shared_ptr<BarcodeReaderView>& reader) {
    if (!reader) return;
    reader_ = reader;
    startPictures();
}

void Camera::detach(const BarcodeReaderView& reader) {
    // Only the current reader detaches; stop on a reader that has been replaced leaves the newer
    // reader's pictures running.
    if (reader_.lock().get() != &reader) return;
    reader_.reset();
    stopPictures();
}

std::shared_ptr<BarcodeReaderView> Camera::capturingReader() const {
    auto reader = reader_.lock();
    return reader && reader->isRunning() ? reader : nullptr;
}

bool Camera::deliver(const Frame& frame) {
    auto reader = capturingReader();
    if (!reader || !frame.isValid()) return false;
    reader->takeFrame(frame);
    return true;
}

void Camera::setPictures(std::vector<Frame> pictures, double interval) {
    stopPictures();
    pictures_ = std::move(pictures);
    // A zero or negative interval falls back to one second, and the next start begins with the
    // first picture.
    interval_ = interval > 0 ? interval : kDefaultInterval;
    next_ = 0;
    if (capturingReader()) startPictures();
}

void Camera::startPictures() {
    stopPictures();
    // The timer repeats, so the first picture appears one interval after a start, not at once.
    if (pictures_.empty()) return;
    // The timer only reaches the camera, which lives as long as the process.
    timer_ =
        foundation::RunLoop::main().scheduleTimer(interval_, true, [this] { showNextPicture(); });
}

void Camera::stopPictures() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void Camera::showNextPicture() {
    if (pictures_.empty() || !capturingReader()) {
        stopPictures();
        return;
    }
    // next_ survives stops, so a restart goes on where it left off; with 3 pictures and next_ at
    // 2, picture 2 shows and next_ wraps to 0.
    const Frame& picture = pictures_[next_ % pictures_.size()];
    next_ = (next_ + 1) % pictures_.size();
    deliver(picture);
}

foundation::Result<Frame> Camera::readPicture(const std::filesystem::path& file) {
    // The read is capped at the size an image may have, and the file's own error is passed on.
    auto bytes = foundation::Files::read(file, ui::Image::kMaxFileBytes);
    if (!bytes) return bytes.error();
    auto bitmap = web::ImageDecoder::decodeBitmap(bytes.value());
    if (!bitmap) {
        return foundation::Error{file.string(), 0, "is not a PNG or JPEG picture that can be read"};
    }
    Frame frame = Frame::fromBitmap(*bitmap);
    if (!frame.isValid()) return foundation::Error{file.string(), 0, "holds no picture"};
    return frame;
}

foundation::Result<std::vector<Frame>> Camera::readPictures(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        auto frame = readPicture(path);
        if (!frame) return frame.error();
        return std::vector<Frame>{std::move(frame.value())};
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (entry.is_regular_file(error) && web::isPictureFile(entry.path())) {
            files.push_back(entry.path());
        }
    }
    if (error) return foundation::Error{path.string(), 0, "cannot be read: " + error.message()};
    // Sorted before truncation, so a folder of more than kMaxPictures keeps the first ones by
    // name.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        return foundation::Error{path.string(), 0, "holds no PNG or JPEG pictures"};
    }
    if (files.size() > kMaxPictures) files.resize(kMaxPictures);
    std::vector<Frame> frames;
    for (const auto& file : files) {
        auto frame = readPicture(file);
        // One unreadable picture fails the whole folder.
        if (!frame) return frame.error();
        frames.push_back(std::move(frame.value()));
    }
    return frames;
}

void Camera::reset() {
    stopPictures();
    reader_.reset();
    pictures_.clear();
    interval_ = kDefaultInterval;
    next_ = 0;
}

}  // namespace camera
