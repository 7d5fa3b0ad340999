/*
 * Base fixture for the net tests: SetUp puts the main run loop on a manual clock and binds it to
 * the test thread before making the HttpClient on it, and TearDown destroys the client, settles
 * the loop, then restores the real clock. sendAndSettle turns the callback send into a returned
 * result.
 */
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "FakeGateway.h"
#include "LongerThanAnyRequest.h"
#include "foundation/RunLoop.h"
#include "net/HttpClient.h"

// A client answering on the main loop, whose clock the test drives, and a fake gateway.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.setClock(std::make_shared<foundation::ManualClock>());
        loop.adoptCurrentThread();
        client = std::make_unique<net::HttpClient>(loop);
    }

    void TearDown() override {
        client.reset();
        EXPECT_TRUE(loop.settle(testsupport::kLongerThanAnyRequest));
        // The loop is the process-wide main one and outlives the fixture, so its clock is put
        // back.
        loop.setClock(std::make_shared<foundation::RealClock>());
    }

    // Sends, settles the loop and answers the one result the completion got.
    net::HttpResult sendAndSettle(net::HttpRequest request) {
        int calls = 0;
        std::optional<net::HttpResult> got;
        client->send(std::move(request), [&](net::HttpResult result) {
            ++calls;
            got = std::move(result);
        });
        std::string pending;
        EXPECT_TRUE(loop.settle(testsupport::kLongerThanAnyRequest, &pending)) << pending;
        EXPECT_EQ(calls, 1);
        // A Transport error stands for no answer, so callers get a failing result instead of an
        // empty optional.
        if (!got) return net::HttpError{net::HttpErrorCode::Transport, "no answer in the test"};
        return std::move(*got);
    }

    // A loopback port with nothing listening on it.
    static int closedPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is zero from the braces, so the system picks a free port; getsockname reads it
        // back and closing leaves nothing listening.
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }

    foundation::RunLoop& loop = foundation::RunLoop::main();
    testsupport::FakeGateway gateway;
    std::unique_ptr<net::HttpClient> client;
};
