#pragma once

#include <cstdint>
#include <string>

// What a caller learns of one gateway request besides its answer.
struct RequestOperation {
    uint64_t id = 0;
    std::string serviceCode;  // empty for the OAuth scope route
    long statusCode = 0;      // 0 when no HTTP answer came
    std::string contentType;
};
