/*
 * Turns the gateway's command-line arguments into GatewayOptions. It starts from the configuration
 * with the shipped data paths and overwrites only the fields that a flag names. A value may follow
 * "=" in the same argument or come as the next argument. Any failure returns its reason followed
 * by the full usage text.
 */
#include "GatewayOptions.h"

namespace gateway {

std::string GatewayOptions::usage() {
    return "usage: quorin-gateway [options]\n"
           "  --port N           port to listen on; 0 (the default) picks a free one\n"
           "  --host ADDR        address to listen on (default 127.0.0.1, loopback only)\n"
           "  --seed FILE        the demo world (default gateway/data/seed.json)\n"
           "  --settings FILE    client credentials and verification code\n"
           "                     (default gateway/data/settings.json)\n"
           "  --static DIR       pictures and pages served under /static/\n"
           "  --commerce FILE    meeting rooms, vendors, cash accounts and order history\n"
           "                     (default gateway/data/commerce.json)\n"
           "  --misbehave RULES  SERVICE_CODE=MODE[,...]; MODE is normal, fail:CODE, null,\n"
           "                     wrongtype, empty, notjson, http500, delay:N, hang, reset or "
           "lost;\n"
           "                     the"
           "                     code may be * (every service), getCode, getAccessToken, or "
           "wallet\n"
           "                     or card (the payment simulations)\n"
           "  --enable-control   accept POST /__control from loopback to change misbehaviour\n"
           "  --help             this text\n"
           "The first line written to standard output is the base address.\n";
}

Expected<GatewayOptions> GatewayOptions::parse(const std::vector<std::string>& arguments) {
    GatewayOptions options;
    auto failure = [](const std::string& why) {
        return Expected<GatewayOptions>::failure(why + "\n" + usage());
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Only an argument that starts with "--" is split, at its first "=": "--port=8080" gives
        // the flag "--port" and the value "8080". "-h=x" stays whole and is rejected as unknown.
        if (auto equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            inlineValue = true;
        }
        // Consuming the next argument advances i, so the loop does not read that argument again as
        // a flag. An inline value, even an empty one, counts as taken, and the empty check below
        // then rejects "--seed=".
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= arguments.size()) return false;
            value = arguments[++i];
            return true;
        };
        // Help only sets a flag and parsing goes on, so a bad argument after it still fails.
        if (flag == "--help" || flag == "-h") {
            options.showHelp = true;
        } else if (flag == "--enable-control") {
            options.config.enableControl = true;
        } else if (flag == "--port" || flag == "--host" || flag == "--seed" ||
                   flag == "--settings" || flag == "--static" || flag == "--misbehave" ||
                   flag == "--commerce") {
            // A flag given twice keeps its last value, except --misbehave, which accumulates.
            if (!takeValue() || value.empty()) return failure(flag + " needs a value");
            if (flag == "--port") {
                // Limiting the value to five digits keeps stoi from overflowing and rules out
                // signs. "65536" passes this test and then fails the range check, while "-1" or
                // "80a" become -1.
                bool digits =
                    value.size() <= 5 && value.find_first_not_of("0123456789") == std::string::npos;
                int port = digits ? std::stoi(value) : -1;
                if (port < 0 || port > 65535) return failure("--port: not a port number: " + value);
                options.config.port = port;
            } else if (flag == "--host") {
                options.config.host = value;
            } else if (flag == "--seed") {
                options.config.seedFile = value;
            } else if (flag == "--settings") {
                options.config.settingsFile = value;
            } else if (flag == "--static") {
                options.config.staticDir = value;
            } else if (flag == "--commerce") {
                options.config.commerceFile = value;
            } else {
                // Repeated --misbehave flags are joined with commas, so "a=null" then "b=hang"
                // become "a=null,b=hang".
                std::string& rules = options.config.misbehave;
                rules += (rules.empty() ? "" : ",") + value;
            }
        } else {
            // A bare value with no flag before it, such as "8080", ends up here too.
            return failure("unknown argument: " + arguments[i]);
        }
    }
    return options;
}

}  // namespace gateway
