#pragma once

// The demo gateway of a test: the program's own gateway with its shipped data, on loopback, its
// log kept quiet. Every test that plays a road against it holds one.

#include <memory>
#include <optional>
#include <string>

#include "GatewayServer.h"

class DemoGateway {
public:
    DemoGateway() = default;
    DemoGateway(const DemoGateway&) = delete;
    DemoGateway& operator=(const DemoGateway&) = delete;
    ~DemoGateway() { stop(); }

    // Starts it, on `clock` when one is given (else the system clock); none when it listens,
    // else why not.
    std::optional<std::string> start(gateway::Clock clock = {}) {
        auto config = gateway::GatewayConfig::withShippedData();
        config.log = [](const std::string&) {};
        config.clock = std::move(clock);
        auto made = gateway::GatewayServer::create(config);
        if (!made.ok()) return made.error();
        server_ = std::move(made.value());
        return server_->start();
    }
    void stop() {
        if (server_) server_->stop();
    }

    std::string baseAddress() const { return server_->baseAddress(); }
    // Misbehaves from now on as its --misbehave flag says ("SERVICE_CODE=MODE,..."); none when
    // the rules are taken, else why not.
    std::optional<std::string> misbehave(const std::string& rules) {
        return server_->misbehaviour().applyRules(rules);
    }

private:
    std::unique_ptr<gateway::GatewayServer> server_;
};
