#pragma once

#include <string>
#include <vector>

#include "Expected.h"
#include "GatewayServer.h"

namespace gateway {

// The command line of quorin-gateway, read into a server configuration.
struct GatewayOptions {
    GatewayConfig config = GatewayConfig::withShippedData();
    bool showHelp = false;

    // Flags as "--port 8080" or "--port=8080"; an unknown flag or a bad value is an error.
    static Expected<GatewayOptions> parse(const std::vector<std::string>& arguments);
    static std::string usage();
};

}  // namespace gateway
