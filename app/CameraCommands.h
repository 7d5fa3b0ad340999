#pragma once

namespace driver {
class ScriptRunner;
}

// The script command that holds a printed QR code before the phone's camera:
//   scan "TEXT"      draws TEXT as a QR code in a 640 x 480 frame and hands it to the camera;
//                    the capturing scanner decodes it while the loop runs
// It fails when no scanner is capturing or the text does not fit in a QR code.
void addCameraCommands(driver::ScriptRunner& runner);
