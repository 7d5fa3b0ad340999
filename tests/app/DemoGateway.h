#pragma once

// The demo gateway of a test: the program's own gateway with its shipped data, on loopback, its
// log kept quiet unless a test listens to it. Every test that plays a road against it holds one.

#include <filesystem>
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
        config.log = log_ ? log_ : [](const std::string&) {};
        config.secretHandedOut = secretHandedOut_;
        config.clock = std::move(clock);
        auto made = gateway::GatewayServer::create(config);
        if (!made.ok()) return made.error();
        server_ = std::move(made.value());
        return server_->start();
    }
    void stop() {
        if (server_) server_->stop();
    }

    // From the next start on, the gateway's log lines go to `log` and each secret it hands out
    // to `secretHandedOut` (both called on the gateway's threads).
    void listen(gateway::RequestLog::Sink log, gateway::SecretListener secretHandedOut) {
        log_ = std::move(log);
        secretHandedOut_ = std::move(secretHandedOut);
    }
    // The shipped settings the gateway reads (its verification code and client secret).
    static std::filesystem::path settingsFile() {
        return gateway::GatewayConfig::withShippedData().settingsFile;
    }

    std::string baseAddress() const { return server_->baseAddress(); }
    // Misbehaves from now on as its --misbehave flag says ("SERVICE_CODE=MODE,..."); none when
    // the rules are taken, else why not.
    std::optional<std::string> misbehave(const std::string& rules) {
        return server_->misbehaviour().applyRules(rules);
    }

private:
    gateway::RequestLog::Sink log_;
    gateway::SecretListener secretHandedOut_;
    std::unique_ptr<gateway::GatewayServer> server_;
};
