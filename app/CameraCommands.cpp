/*
 * Adds the scan script command: its checker accepts exactly one text argument, and running it
 * draws that text as a QR code frame and delivers the frame to the shared camera.
 */
#include "CameraCommands.h"

#include "camera/Camera.h"
#include "camera/QrCodeDrawing.h"
#include "driver/ScriptRunner.h"

namespace {

foundation::Result<void> showToCamera(const std::string& text) {
    auto& camera = camera::Camera::shared();
    // Checked first, so with no capturing reader nothing is drawn and the error tells the user to
    // open a scanner.
    if (!camera.capturingReader()) {
        return foundation::Error{"", 0, "no scanner is capturing (open one first)"};
    }
    auto frame = camera::QrCodeDrawing::draw(text);
    if (!frame) return foundation::Error{"", 0, "\"" + text + "\" does not fit in a QR code"};
    camera.deliver(*frame);
    return {};
}

}  // namespace

void addCameraCommands(driver::ScriptRunner& runner) {
    runner.addCommand(
        "scan",
        [](const driver::ScriptCommand& c) -> std::optional<std::string> {
            if (c.takes({driver::ScriptArgument::Kind::Text})) return std::nullopt;
            return "scan takes \"TEXT\" (what the QR code carries)";
        },
        [](const driver::ScriptCommand& c, driver::ScriptRunner&) -> foundation::Result<void> {
            return showToCamera(c.arguments[0].value);
        });
}
