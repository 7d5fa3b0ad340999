#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureFiles.h"
#include "web/JpegFailure.h"

namespace {

// Reads every line of `bytes` with libjpeg under a JpegFailure: true when it came to the end.
// No object with a destructor lives in this frame, which the jump would skip.
bool readsToTheEnd(const std::string* bytes, std::vector<unsigned char>* row) {
    jpeg_decompress_struct info;
    web::JpegFailure failure;
    info.err = &failure.manager;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes->data()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row->resize(static_cast<size_t>(info.output_width) *
                static_cast<size_t>(info.output_components));
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = row->data();
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

// libjpeg's own handler prints and ends the process on a fault, and prints a warning for a
// file cut short: under a JpegFailure a fault comes back to the reader, and nothing is printed.
TEST(JpegFailureTest, AFaultComesBackToTheReaderAndNothingIsPrinted) {
    std::string jpeg = jpegOf(256, 256, 10, 20, 30);
    size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    struct Case {
        std::string name, bytes;
        bool toTheEnd;
    };
    const std::vector<Case> cases = {
        {"whole", jpeg, true},
        {"no jpeg", "<html>not a picture</html>", false},
        {"signature only", "\xFF\xD8\xFF", false},
        // A warning only: libjpeg fills in the missing lines.
        {"cut within its pixels", jpeg.substr(0, scan + 20), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> row;
        testing::internal::CaptureStderr();
        bool toTheEnd = readsToTheEnd(&c.bytes, &row);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(toTheEnd, c.toTheEnd);
    }
}
