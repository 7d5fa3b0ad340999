#include "core/platformlibs/WalletApi.h"

#include "core/platformlibs/LoggingWalletApi.h"

namespace {

std::shared_ptr<WalletApi>& slot() {
    static std::shared_ptr<WalletApi> api = std::make_shared<LoggingWalletApi>();
    return api;
}

}  // namespace

std::shared_ptr<WalletApi> WalletApi::current() {
    return slot();
}

void WalletApi::setCurrent(std::shared_ptr<WalletApi> api) {
    slot() = api ? std::move(api) : std::make_shared<LoggingWalletApi>();
}
