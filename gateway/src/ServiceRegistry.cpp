/*
 * Stores each service code's access rule and handler in an ordered map, so find returns a pointer
 * into it and serviceCodes lists the codes in sorted order.
 */
#include "ServiceRegistry.h"

namespace gateway {

void ServiceRegistry::add(const std::string& serviceCode, Access access, ServiceHandler handler) {
    // Assignment replaces any earlier entry under the same code.
    entries_[serviceCode] = {access, std::move(handler)};
}

const ServiceRegistry::Entry* ServiceRegistry::find(const std::string& serviceCode) const {
    auto it = entries_.find(serviceCode);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ServiceRegistry::serviceCodes() const {
    std::vector<std::string> codes;
    for (const auto& [code, entry] : entries_) codes.push_back(code);
    return codes;
}

}  // namespace gateway
