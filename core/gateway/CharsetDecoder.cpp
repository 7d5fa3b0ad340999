#include "core/gateway/CharsetDecoder.h"

#include <cerrno>
#include <iconv.h>

namespace CharsetDecoder {

foundation::Result<std::string> toUtf8(std::string_view body, const std::string& charset) {
    if (charset.empty() || charset == "utf-8" || charset == "utf8") return std::string(body);
    iconv_t converter = iconv_open("UTF-8", charset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return foundation::Error{"", 0, "The answer's charset is unknown: " + charset};
    }
    std::string in(body), out(body.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (done == static_cast<size_t>(-1)) {
        return foundation::Error{"", 0, "The answer is not valid " + charset};
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace CharsetDecoder
