#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "FakeGateway.h"

namespace testsupport {

// A connection that dies under a request: the first request the handler gets has its connection
// reset once the gateway has read it, before any byte of an answer; the ones after it (a copy
// sent again, say) are answered `then`.
inline FakeGateway::Handler resetTheFirst(Reply then = Reply::envelope()) {
    return [count = std::make_shared<std::atomic<int>>(0), then = std::move(then)](
               const RecordedRequest&) { return ++*count == 1 ? Reply::resetConnection() : then; };
}

// How many requests to `path` the gateway has read.
inline size_t arrivals(const FakeGateway& gateway, const std::string& path) {
    size_t count = 0;
    for (const auto& request : gateway.requests()) count += request.path == path;
    return count;
}

}  // namespace testsupport
