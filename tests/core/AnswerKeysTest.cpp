/*
 * Walks the source folders above the gateway client and fails on any .cpp or .h line that writes
 * an envelope key in quotes. Files under core/gateway are skipped, since that is where the keys
 * belong. Each hit is reported as a relative path, a line number and the key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The envelope's keys are read in one place, GatewayAnswer (core/gateway): every screen and
// helper above takes the parsed answer and judges it through ResponseHelper. A key named
// anywhere above it is a second way back in.
TEST(AnswerKeysTest, NoLayerAboveTheGatewayClientNamesTheEnvelopesKeys) {
    namespace fs = std::filesystem;
    const fs::path root = QUORIN_SOURCE_DIR;
    const std::vector<std::string> folders = {"app",   "core",   "orders",   "meetings",
                                              "sites", "member", "community"};
    const fs::path gatewayClient = root / "core" / "gateway";
    // Keys are searched with their quotes, so only quoted occurrences count, not words such as
    // status inside identifiers.
    const std::vector<std::string> keys = {"\"status\"", "\"errorCode\"", "\"results\""};
    std::vector<std::string> found;
    int filesRead = 0;
    for (const auto& folder : folders) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            // A prefix test on the parent folder, so subfolders of core/gateway are skipped as
            // well.
            if (path.parent_path().string().starts_with(gatewayClient.string())) continue;
            ++filesRead;
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                for (const auto& key : keys) {
                    if (line.find(key) != std::string::npos) {
                        found.push_back(fs::relative(path, root).string() + ":" +
                                        std::to_string(number) + " names " + key);
                    }
                }
            }
        }
    }
    // Guards against a wrong root, which would leave the walk empty and let the test pass with
    // nothing read.
    EXPECT_GT(filesRead, 0) << "the walk reached the layers";
    EXPECT_TRUE(found.empty()) << "read them through ResponseHelper or GatewayAnswer instead:\n"
                               << testing::PrintToString(found);
}
