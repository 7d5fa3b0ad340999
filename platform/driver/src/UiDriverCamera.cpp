/*
 * Holds text up to the camera: draws it as a QR code frame and delivers it to the shared camera,
 * only while a reader captures.
 */
#include "camera/Camera.h"
#include "camera/QrCodeDrawing.h"
#include "driver/UiDriver.h"

namespace driver {

foundation::Result<void> UiDriver::showToCamera(const std::string& text) {
    auto& camera = camera::Camera::shared();
    if (!camera.capturingReader()) return fail("no scanner is capturing (open one first)");
    auto frame = camera::QrCodeDrawing::draw(text);
    if (!frame) return fail("\"" + text + "\" does not fit in a QR code");
    camera.deliver(*frame);
    return {};
}

}  // namespace driver
