/*
 * Turns a Reply into the status/results/errorCode envelope and serialises it as JSON.
 */
#include "Reply.h"

namespace gateway {

nlohmann::json Reply::envelope() const {
    nlohmann::json envelope = nlohmann::json::object();
    envelope["status"] = ok ? "Y" : "N";
    // The unused field is always present as null, so clients see all three keys.
    envelope["results"] = ok ? results : nlohmann::json(nullptr);
    envelope["errorCode"] = ok ? nlohmann::json(nullptr) : nlohmann::json(errorCode);
    return envelope;
}

std::string Reply::body() const {
    return dumpJson(envelope());
}

std::string dumpJson(const nlohmann::json& value) {
    // An indent of -1 gives compact output on one line.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace gateway
