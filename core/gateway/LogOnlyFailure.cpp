/*
 * Returns a failure callback that owns its prefix and turns each failure into one log line,
 * ignoring the operation.
 */
#include "core/gateway/LogOnlyFailure.h"

#include "foundation/Log.h"

QNRequestManager::Failure logOnlyFailure(std::string prefix) {
    return [prefix = std::move(prefix)](const RequestOperation*, const foundation::Error& error) {
        foundation::log("{}{}", prefix, error.describe());
    };
}
