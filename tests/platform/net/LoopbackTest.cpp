/*
 * Checks net::isLoopbackHost over a table: any 127/8 address, localhost in any case, and ::1 or an
 * IPv4-mapped 127 address written in IPv6 count as this machine; neighbouring and unspecified
 * addresses, longer names holding localhost, an unclosed bracket and the empty string don't.
 */
#include "net/Loopback.h"

#include <gtest/gtest.h>

TEST(LoopbackTest, ThisMachineHoweverWrittenAndNothingElse) {
    struct Case {
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"127.255.255.254", true},
        {"127.0.0.0", true},
        {"localhost", true},
        {"LocalHost", true},
        {"[::1]", true},
        {"::1", true},
        {"[0:0:0:0:0:0:0:1]", true},
        {"[0000::0001]", true},
        {"[::ffff:127.0.0.1]", true},
        {"[::ffff:7f00:2]", true},
        {"128.0.0.1", false},
        {"126.255.255.255", false},
        {"10.0.0.1", false},
        {"0.0.0.0", false},
        {"[::]", false},
        {"[::2]", false},
        {"[::ffff:10.0.0.1]", false},
        {"localhost.example.com", false},
        {"127.0.0.1.example.com", false},
        {"mylocalhost", false},
        {"[::1", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The host is streamed so a failure names its row, and EXPECT lets the loop go on past it.
        EXPECT_EQ(net::isLoopbackHost(c.host), c.loopback) << c.host;
    }
}
