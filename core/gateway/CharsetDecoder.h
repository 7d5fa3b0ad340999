#pragma once

#include <string>
#include <string_view>

#include "foundation/Result.h"

// Turns an answer's body into UTF-8 text from the charset the answer declares.
namespace CharsetDecoder {

// UTF-8 (or no declaration) passes as it is; another charset is converted; an unknown charset
// or bytes that are not of it answer an error.
foundation::Result<std::string> toUtf8(std::string_view body, const std::string& charset);

}  // namespace CharsetDecoder
