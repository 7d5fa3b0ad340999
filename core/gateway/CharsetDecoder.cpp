/*
 * Converts a response body to UTF-8 with iconv, growing the output buffer until the whole input is
 * converted.
 */
#include "core/gateway/CharsetDecoder.h"

#include <iconv.h>
#include <cerrno>

namespace CharsetDecoder {

foundation::Result<std::string> toUtf8(std::string_view body, const std::string& charset) {
    // Only these lower-case spellings skip iconv; "UTF-8" goes through it and so has its bytes
    // checked.
    if (charset.empty() || charset == "utf-8" || charset == "utf8") return std::string(body);
    iconv_t converter = iconv_open("UTF-8", charset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return foundation::Error{"", 0, "The answer's charset is unknown"};
    }
    // Room for four output bytes per input byte plus 16: a 10-byte body starts with 56.
    std::string in(body), out(body.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    size_t written = 0;
    for (;;) {
        char* outPtr = out.data() + written;
        size_t outLeft = out.size() - written;
        size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
        // iconv has advanced inPtr and inLeft, so after growing, the next pass resumes where it
        // stopped and writes after what is already out.
        written = out.size() - outLeft;
        // A byte of some charsets (TSCII) is several characters: more room, and on.
        if (done == static_cast<size_t>(-1) && errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        iconv_close(converter);
        // Any other failure, such as a byte sequence not valid in the charset, is reported once
        // the converter is closed.
        if (done == static_cast<size_t>(-1)) {
            return foundation::Error{"", 0, "The answer is not valid " + charset};
        }
        break;
    }
    out.resize(written);
    return out;
}

}  // namespace CharsetDecoder
