#pragma once

#include <cstddef>
#include <string>

#include "foundation/Result.h"

namespace foundation::detail {

// The whole of a file opened for reading, closing it: refused unread when it says it is larger
// than `maxBytes`, and read to at most one byte past the limit when it has no size (a stream
// such as /dev/zero). Errors name the file as `name`.
Result<std::string> readOpenFile(int descriptor, const std::string& name, size_t maxBytes);

// "<name> is larger than its limit of 4 MiB"
Error tooLarge(const std::string& name, size_t maxBytes);

}  // namespace foundation::detail
