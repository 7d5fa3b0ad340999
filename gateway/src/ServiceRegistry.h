#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Reply.h"
#include "Sessions.h"
#include "Settings.h"
#include "UploadStore.h"
#include "World.h"

namespace gateway {

// Who may call a service: anyone on either route, or only a signed-in member on the oauth route.
enum class Access { Open, Member };

// Everything one service call may read or change. Handed out under the world's lock.
struct ServiceContext {
    const nlohmann::json& body;
    World& world;
    Sessions& sessions;
    const Settings& settings;
    UploadStore& uploads;
    TimePoint now;
    std::optional<std::int64_t> memberId;  // set for Access::Member services
    // "http://host:port" as the client reached the gateway, for answers with full addresses.
    std::string baseAddress;

    // The signed-in member; only for Access::Member services, where it is always there.
    Member& member() const { return *world.memberById(*memberId); }
    CivilDate today() const { return CivilDate::localDay(now); }
};

using ServiceHandler = std::function<Reply(ServiceContext&)>;

// The service catalogue: service code -> who may call it and what answers it.
class ServiceRegistry {
public:
    struct Entry {
        Access access;
        ServiceHandler handler;
    };

    void add(const std::string& serviceCode, Access access, ServiceHandler handler);
    const Entry* find(const std::string& serviceCode) const;
    std::vector<std::string> serviceCodes() const;

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace gateway
