/*
 * Checks ScannedCode::read against a table of scanned texts, each paired with the route it must
 * get: OpenDoor, Product, NotKnown or Ignored. NotKnown covers text that parses but does not
 * qualify. Ignored covers text the JSON reader refuses: cut-off input, numbers beyond a double,
 * nesting too deep, bytes that are not UTF-8, lone surrogates and raw NUL bytes. For every case
 * read must not throw. A routed code carries the whole parsed document, and every other route
 * leaves code null.
 */
#include <gtest/gtest.h>

#include <string>

#include "community/scan/ScannedCode.h"

using Route = ScannedCode::Route;

// A printed code is anyone's: only a JSON object is routed, and only with an "opr" that is a
// text or none at all (a product); a door needs a site and a door to name.
TEST(ScannedCodeTest, OnlyObjectsWithATextOperationOrNoneAreRouted) {
    // One row of the table: a label printed on failure, the scanned text, and the route read must
    // give it.
    struct Case {
        const char* what;
        std::string text;
        Route route;
    };
    // Rows run from door codes and products, through non-objects and operations that are not text,
    // to incomplete doors, plain text and input the parser refuses. The oversized row pads a sound
    // product past kMaxTextBytes, so it is NotKnown rather than Product. An escaped NUL is valid
    // JSON and still opens the door, while a raw NUL byte is Ignored.
    const Case cases[] = {
        {"a door code", R"({"pid":"P1101","did":"D01","opr":"O_D"})", Route::OpenDoor},
        {"a door code with numbers", R"({"pid":12,"did":3,"opr":"O_D"})", Route::OpenDoor},
        {"a product code", R"({"pid":"P1101","did":"3F-A01","opr":"R"})", Route::Product},
        {"the door word in another case", R"({"pid":"12","opr":"o_d"})", Route::Product},
        {"pid only inside a value", R"({"x":"pid","opr":"R"})", Route::Product},
        {"a list", R"([{"pid":"P1101","did":"D01","opr":"O_D"}])", Route::NotKnown},
        {"a text", R"("pid opr")", Route::NotKnown},
        {"a number operation", R"({"pid":"P1101","did":"D01","opr":7})", Route::NotKnown},
        {"a null operation", R"({"pid":"P1101","did":"D01","opr":null})", Route::NotKnown},
        {"opr only in a value: no operation, a product", R"({"pid":"P1101","x":"opr"})",
         Route::Product},
        {"no operation, the door word elsewhere", R"({"pid":"P1101","did":"D01","x":"opr O_D"})",
         Route::Product},
        {"a door without its door", R"({"pid":"P1101","opr":"O_D"})", Route::NotKnown},
        {"a door with an empty site", R"({"pid":"","did":"D01","opr":"O_D"})", Route::NotKnown},
        {"a door with a null door", R"({"pid":"P1101","did":null,"opr":"O_D"})", Route::NotKnown},
        {"a door with a list as site", R"({"pid":[1],"did":"D01","opr":"O_D"})", Route::NotKnown},
        {"a door with a fraction", R"({"pid":1.5,"did":"D01","opr":"O_D"})", Route::NotKnown},
        {"a web link", "https://example.com/", Route::NotKnown},
        {"a plain word", "hello", Route::NotKnown},
        {"the words but no JSON", "pid and opr", Route::Ignored},
        {"cut-off JSON", R"({"pid":"P1101","opr":"O_D")", Route::Ignored},
        {"oversized",
         R"({"pid":"P1101","did":"D01","opr":"R","x":")" +
             std::string(ScannedCode::kMaxTextBytes, 'x') + "\"}",
         Route::NotKnown},
        {"empty", "", Route::NotKnown},
        {"a site number beyond a double", R"({"pid":1e999,"did":"D01","opr":"O_D"})",
         Route::Ignored},
        {"a door number below a double", R"({"pid":"P1","did":-1e999,"opr":"O_D"})",
         Route::Ignored},
        {"nested too deep",
         std::string(100, '[') + R"({"pid":"P1","did":"D01","opr":"O_D"})" + std::string(100, ']'),
         Route::Ignored},
        {"a door that is not UTF-8", "{\"pid\":\"P1\",\"did\":\"D\xC0\x81\",\"opr\":\"O_D\"}",
         Route::Ignored},
        {"a lone surrogate", R"({"pid":"P1","did":"\ud800","opr":"O_D"})", Route::Ignored},
        {"a NUL byte", std::string(R"({"pid":"P1","did":"D)") + '\0' + R"(","opr":"O_D"})",
         Route::Ignored},
        {"a NUL written as an escape", R"({"pid":"P1","did":"D\u0000","opr":"O_D"})",
         Route::OpenDoor},
    };
    for (const Case& c : cases) {
        // Declared before the assertion because ASSERT_NO_THROW wraps the assignment in its own
        // scope; the default value is what stays if read throws.
        ScannedCode scanned;
        ASSERT_NO_THROW(scanned = ScannedCode::read(c.text)) << c.what;
        EXPECT_EQ(scanned.route, c.route) << c.what;
        // Routed codes are compared with a separate parse of the same text, so read must pass the
        // document on whole. Only texts that parse reach this branch.
        if (c.route == Route::OpenDoor || c.route == Route::Product) {
            EXPECT_EQ(scanned.code, nlohmann::json::parse(c.text)) << c.what << ": passed on whole";
        } else {
            EXPECT_TRUE(scanned.code.is_null()) << c.what;
        }
    }
}
