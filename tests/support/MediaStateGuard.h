#pragma once

#include "PlatformStateGuard.h"
#include "media/PhotoLibrary.h"

// PlatformStateGuard and the photo library: no folder, no pictures, no camera. For the tests
// of platform/media and, through ProcessStateGuard, of the app.
class MediaStateGuard {
public:
    MediaStateGuard() { media::PhotoLibrary::shared().reset(); }
    ~MediaStateGuard() {
        PlatformStateGuard::drain();
        media::PhotoLibrary::shared().reset();
    }
    MediaStateGuard(const MediaStateGuard&) = delete;
    MediaStateGuard& operator=(const MediaStateGuard&) = delete;

    const std::shared_ptr<foundation::ManualClock>& clock() const { return platform_.clock(); }

private:
    PlatformStateGuard platform_;  // first made, last gone
};
