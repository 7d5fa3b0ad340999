/*
 * Tests static files two ways. Through the running gateway, files must be served with their
 * content types, and every path that is missing or leaves the folder must answer 404. Directly on
 * a StaticFiles built on a temporary folder, a symbolic link that points out of the folder must
 * not be followed, and content types must be chosen by extension.
 */
#include <filesystem>
#include <fstream>

#include "GatewayTestFixture.h"
#include "StaticFiles.h"

namespace gateway::testing {
namespace {

class StaticRouteTest : public GatewayTest {};

TEST_F(StaticRouteTest, ServesFilesWithTheirContentTypes) {
    struct Case {
        const char* path;
        const char* contentType;
    };
    const Case cases[] = {
        {"/static/banners/banner-1.png", "image/png"},
        {"/static/portraits/demo.png", "image/png"},
        {"/static/about.html", "text/html; charset=utf-8"},
    };
    for (const Case& c : cases) {
        auto answer = get(c.path);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, 200) << c.path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), c.contentType) << c.path;
        EXPECT_FALSE(answer->body.empty());
    }
    // Bytes 1 to 3 of a PNG file's signature spell "PNG".
    EXPECT_EQ(get("/static/banners/banner-1.png")->body.substr(1, 3), "PNG");
}

TEST_F(StaticRouteTest, MissingOrEscapingPathsAnswer404) {
    // The paths cover dot segments, plain and percent-encoded, doubled slashes, a folder with no
    // file, a file outside /static, and an encoded NUL before a second extension.
    for (const char* path :
         {"/static/banners/none.png", "/static/", "/static/banners", "/static/../seed.json",
          "/static/%2e%2e/seed.json", "/static/banners/../../seed.json",
          "/static//banners/banner-1.png", "/static/./about.html", "/static/..%2fseed.json",
          "/seed.json", "/static/about.html%00.png"}) {
        auto answer = get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        // A 404 must not carry this text, whichever file its path might have reached.
        EXPECT_EQ(answer->body.find("client_secret"), std::string::npos) << path;
    }
}

TEST(StaticFilesTest, SymbolicLinksOutOfTheFolderAreNotFollowed) {
    namespace fs = std::filesystem;
    // The pid keeps the folder apart for each test process, and removing it first clears anything
    // left over from an earlier run.
    fs::path base = fs::temp_directory_path() / ("gateway-static-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "root");
    std::ofstream(base / "secret.txt") << "secret";
    std::ofstream(base / "root" / "page.txt") << "page";
    // The secret sits beside root, not inside it, so only the link inside root leads to it.
    fs::create_symlink(base / "secret.txt", base / "root" / "link.txt");

    UploadStore uploads;
    StaticFiles files(base / "root", uploads);
    EXPECT_EQ(files.serve("/static/page.txt").status, 200);
    EXPECT_EQ(files.serve("/static/page.txt").contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(files.serve("/static/link.txt").status, 404);
    fs::remove_all(base);
}

TEST(StaticFilesTest, ContentTypesByExtension) {
    // The extension is matched regardless of case, "jpg" and "jpeg" give the same type, and a name
    // with no extension gets octet-stream.
    EXPECT_EQ(StaticFiles::contentTypeFor("a/b.PNG"), "image/png");
    EXPECT_EQ(StaticFiles::contentTypeFor("b.jpeg"), "image/jpeg");
    EXPECT_EQ(StaticFiles::contentTypeFor("b.jpg"), "image/jpeg");
    EXPECT_EQ(StaticFiles::contentTypeFor("b.html"), "text/html; charset=utf-8");
    EXPECT_EQ(StaticFiles::contentTypeFor("b"), "application/octet-stream");
}

}  // namespace
}  // namespace gateway::testing
