// The demo gateway's own files (--seed, --commerce, --settings): a person's files, read with
// care all the same, since a wrong one must end in a clear message, never a crash.
//
// Input: "seed", "commerce" or "settings" on the first line, then the file.
#include <fstream>

#include "CommerceSeed.h"
#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "SafeJson.h"
#include "Seed.h"
#include "Settings.h"
#include "World.h"

namespace {

const gateway::Seed& shippedSeed() {
    static const gateway::Seed seed = [] {
        auto loaded =
            gateway::loadSeed(std::filesystem::path(QUORIN_GATEWAY_DATA_DIR) / "seed.json");
        fuzz::check(loaded.ok(), "the shipped seed loads");
        return std::move(loaded).value();
    }();
    return seed;
}

}  // namespace

QUORIN_FUZZ_TARGET(GatewayData) {
    size_t lineEnd = input.find('\n');
    std::string_view kind = input.substr(0, lineEnd);
    std::string_view text = lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1);
    const auto now = gateway::TimePoint(std::chrono::seconds(1773124800));

    if (kind == "settings") {
        auto file = fuzz::scratchFolder() / "gateway-settings.json";
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
        auto settings = gateway::Settings::load(file);
        if (!settings) fuzz::check(settings.error().starts_with(file.string()), "names the file");
        return;
    }
    nlohmann::json document = gateway::parseJsonSafely(text);
    if (document.is_discarded()) return;
    if (kind == "seed") {
        auto seed = gateway::parseSeed(document);
        if (!seed) {
            fuzz::check(!seed.error().empty(), "a wrong seed says what is wrong");
            return;
        }
        gateway::World world(std::move(seed).value());
    } else if (kind == "commerce") {
        auto commerce = gateway::parseCommerceSeed(document);
        if (!commerce) {
            fuzz::check(!commerce.error().empty(), "a wrong file says what is wrong");
            return;
        }
        gateway::World world(shippedSeed());
        world.commerce().start(std::move(commerce).value(), world, now);
    }
}
