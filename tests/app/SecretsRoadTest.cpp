// Every road under examples/ played by the program with --verbose against the demo gateway: no
// secret may show in what the program prints, in its log, in the gateway's log, in the files it
// leaves or in their names. The secrets are those the gateway handed out during the play
// (login codes, access tokens, the wallet's signing key) and those it holds (the passwords the
// roads use and their digests, the verification code, the OAuth client secret).
//
// A password a road types goes into a secure field: the screen shows dots, and so does the
// echo of the script line (the script's own file is the only place it is written).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Crypto.h"
#include "DemoGatewayRoad.h"

namespace {

namespace fs = std::filesystem;

// The demo member's password, and the one the account road changes it to and back from.
const char* const kPasswords[] = {"demo1234", "quorin2026"};

std::vector<std::string> roads() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(QUORIN_SOURCE_DIR "/examples")) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

bool isPicture(const std::string& bytes) {
    return bytes.rfind("\x89PNG", 0) == 0 || bytes.rfind("\xFF\xD8\xFF", 0) == 0;
}

// A digest as a query string carries it, in either case of hexadecimal digits.
std::string percentEscaped(const std::string& text, bool upper) {
    std::string out;
    for (char c : text) {
        if (c == '+' || c == '/' || c == '=') {
            const char* hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
            out += '%';
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

class SecretsRoad : public DemoGatewayRoad, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        demo.listen(
            [this](const std::string& line) {
                std::lock_guard lock(mutex);
                gatewayLog.push_back(line);
            },
            [this](const std::string& secret) {
                std::lock_guard lock(mutex);
                handedOut.insert(secret);
            });
        DemoGatewayRoad::SetUp();

        auto settings = nlohmann::json::parse(readFile(DemoGateway::settingsFile()));
        verificationCode = settings.at("verification_code").get<std::string>();
        fixedSecrets.push_back(settings.at("client_secret").get<std::string>());
        for (const char* password : kPasswords) {
            std::string digest = gateway::crypto::sha1Base64(password);
            fixedSecrets.insert(fixedSecrets.end(), {password, digest, percentEscaped(digest, true),
                                                     percentEscaped(digest, false)});
        }
    }

    // Every text to look for: a long secret whole, the wallet key line by line.
    std::vector<std::string> secrets() {
        std::vector<std::string> all = fixedSecrets;
        std::lock_guard lock(mutex);
        for (const std::string& secret : handedOut) {
            std::istringstream lines(secret);
            for (std::string line; std::getline(lines, line);) {
                if (line.size() >= 16) all.push_back(line);
            }
        }
        return all;
    }

    // Where in `text` (named `where`) a secret shows: "where: line N holds SECRET".
    void scan(const std::string& where, const std::string& text) {
        // The verification code is a short number: it counts as a number of its own only.
        const std::regex code("(^|[^0-9A-Za-z])" + verificationCode + "($|[^0-9])");
        const std::vector<std::string> all = secrets();
        std::istringstream lines(text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            for (const std::string& secret : all) {
                EXPECT_EQ(line.find(secret), std::string::npos)
                    << where << ": line " << number << " holds a secret: " << line;
            }
            EXPECT_FALSE(std::regex_search(line, code))
                << where << ": line " << number << " holds the verification code: " << line;
        }
    }

    std::mutex mutex;
    std::vector<std::string> gatewayLog;
    std::set<std::string> handedOut;
    std::vector<std::string> fixedSecrets;
    std::string verificationCode;
};

TEST_P(SecretsRoad, NoSecretInAnyOutputLogOrFile) {
    auto outcome =
        playExample(GetParam() + ".txt", folder.path() / "snapshots", "320x568", {"--verbose"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;

    scan("standard output", outcome.out);
    scan("the program's log", outcome.err);
    std::string log;
    {
        std::lock_guard lock(mutex);
        for (const auto& line : gatewayLog) log += line + "\n";
    }
    scan("the gateway's log", log);
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        auto name = fs::relative(entry.path(), folder.path()).string();
        scan("a file name", name);
        if (!entry.is_regular_file() || entry.path().parent_path() == folder.path()) continue;
        std::string contents = readFile(entry.path());
        if (!isPicture(contents)) scan(name, contents);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, SecretsRoad, ::testing::ValuesIn(roads()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
