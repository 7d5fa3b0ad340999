#pragma once

#include <string>

// Pictures and pages named by server paths come from the gateway host.
namespace ServerPath {

// The gateway host and the path written one after the other, nothing added or removed between.
std::string urlForPath(const std::string& path);

}  // namespace ServerPath
