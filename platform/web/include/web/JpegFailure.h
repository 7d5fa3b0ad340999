#pragma once

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace web {

// How a libjpeg fault ends: libjpeg's error handler must not return, so this one jumps back to
// the setjmp of the frame that holds the failure, and libjpeg's own messages (a warning about
// a file cut short among them) are left unsaid: the caller reports the failure its own way.
// The jump skips destructors, so that frame keeps no object that has one.
//
//     JpegFailure failure;
//     info.err = &failure.manager;
//     if (setjmp(failure.jump)) { jpeg_destroy_decompress(&info); return false; }
struct JpegFailure {
    JpegFailure();
    JpegFailure(const JpegFailure&) = delete;
    JpegFailure& operator=(const JpegFailure&) = delete;

    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

}  // namespace web
