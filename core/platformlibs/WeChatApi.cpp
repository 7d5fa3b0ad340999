#include "core/platformlibs/WeChatApi.h"

#include "core/platformlibs/LoggingWeChatApi.h"

namespace {

std::shared_ptr<WeChatApi>& slot() {
    static std::shared_ptr<WeChatApi> api = std::make_shared<LoggingWeChatApi>();
    return api;
}

}  // namespace

std::shared_ptr<WeChatApi> WeChatApi::current() {
    return slot();
}

void WeChatApi::setCurrent(std::shared_ptr<WeChatApi> api) {
    slot() = api ? std::move(api) : std::make_shared<LoggingWeChatApi>();
}
