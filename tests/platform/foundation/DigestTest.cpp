/*
 * Checks foundation::Digest against fixed vectors: SHA-1 and MD5 as raw bytes, hex and Base64,
 * Base64 encoding and strict decoding, Base64 broken into lines, and random byte generation. Each
 * table-driven test loops over its cases under SCOPED_TRACE, so a failure names the input that
 * caused it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Digest.h"

using foundation::Digest;

// Each input is checked five ways, so sha1 and sha1Hex, md5 and md5Hex, and hex and base64Encode
// must all agree on the same digest. A raw SHA-1 digest is always 20 bytes.
TEST(DigestTest, Sha1AndMd5MatchKnownVectors) {
    struct Case {
        std::string input;
        std::string sha1Base64;
        std::string sha1Hex;
        std::string md5Hex;
    };
    const Case cases[] = {
        {"", "2jmj7l5rSw0yVb/vlWAYkK/YBwk=", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "900150983cd24fb0d6963f7d28e17f72"},
        {"Abcd1234", "tE3aHa3TUZSPys4YVu2XNm5nkjk=", "b44dda1dadd351948fcace1856ed97366e679239",
         "325a2cc052914ceeb8c19016c091d2ac"},
        {"中文", "e+LS0gwQbu4INsm8K5OYkKeOj7M=", "7be2d2d20c106eee0836c9bc2b939890a78e8fb3",
         "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Digest::sha1(c.input).size(), 20u);
        EXPECT_EQ(Digest::base64Encode(Digest::sha1(c.input)), c.sha1Base64);
        EXPECT_EQ(Digest::sha1Hex(c.input), c.sha1Hex);
        EXPECT_EQ(Digest::md5Hex(c.input), c.md5Hex);
        EXPECT_EQ(Digest::hex(Digest::md5(c.input)), c.md5Hex);
    }
}

// The string is built with an explicit length so the NUL stays in it. Equal digests here would
// mean hashing stopped at the first zero byte.
TEST(DigestTest, DigestsCoverEmbeddedZeroBytes) {
    std::string withZero("a\0b", 3);
    EXPECT_NE(Digest::sha1Hex(withZero), Digest::sha1Hex("a"));
}

// Covers each padding case: one leftover byte gives two '=', two leftover bytes give one, and a
// multiple of three gives none. Decoding must give back the exact bytes.
TEST(DigestTest, Base64EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Digest::base64Encode(bytes), text);
        EXPECT_EQ(Digest::base64Decode(text), bytes);
    }
}

TEST(DigestTest, Base64RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // 255, 256 and 254 leave 0, 1 and 2 bytes after the last full group of three, so every padding
    // form meets every byte value.
    for (size_t length : {255u, 256u, 254u}) {
        auto part = bytes.substr(0, length);
        EXPECT_EQ(Digest::base64Decode(Digest::base64Encode(part)), part);
    }
}

TEST(DigestTest, Base64LinesBreakEvery64CharactersWithCrLf) {
    // 48 bytes make exactly one line of 64 characters; one byte more starts a second line.
    struct Case {
        size_t bytes;
        std::vector<size_t> lineLengths;
    };
    // Base64 turns each 3 bytes into 4 characters. 47 bytes round up to 16 groups, which is 64
    // characters. 49 bytes give 17 groups, 68 characters, split 64 and 4. 100 bytes give 34
    // groups, 136 characters, split 64, 64 and 8. No bytes still yield one empty line.
    const Case cases[] = {{0, {0}},      {47, {64}},     {48, {64}},
                          {49, {64, 4}}, {96, {64, 64}}, {100, {64, 64, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string bytes(c.bytes, '\x7F');
        std::string text = Digest::base64EncodeLines(bytes);
        std::vector<size_t> lengths;
        std::string joined;
        // Splits on CR LF. The part after the last break, or the whole text when there is no
        // break, is the final line.
        for (size_t start = 0;;) {
            size_t end = text.find("\r\n", start);
            std::string line = text.substr(start, end == std::string::npos ? end : end - start);
            lengths.push_back(line.size());
            joined += line;
            if (end == std::string::npos) break;
            start = end + 2;
        }
        EXPECT_EQ(lengths, c.lineLengths);
        EXPECT_EQ(joined, Digest::base64Encode(bytes)) << "only the breaks are added";
        EXPECT_EQ(text.find('\n', text.size() - 1), std::string::npos) << "no break at the end";
    }
    // The line width and the separator can both be given: width 4 and '|' here.
    EXPECT_EQ(Digest::base64EncodeLines("foobar", 4, "|"), "Zm9v|YmFy");
}

TEST(DigestTest, Base64DecodeRefusesMalformedText) {
    const char* cases[] = {
        "Zg=",       // length not a multiple of 4
        "Zg=a",      // text after padding
        "Z===",      // too much padding
        "=Zg=",      // padding first
        "Zh==",      // padding hides set bits
        "Zm8=Zm8=",  // padding in the middle
        "Zm9v\n",    // line break
        "Zm 9",      // blank
        "Zm9-",      // URL-safe alphabet
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Digest::base64Decode(text), std::nullopt);
    }
}

// The two 32-byte draws could match only by a chance of one in 2^256.
TEST(DigestTest, RandomBytesHaveTheAskedLengthAndDiffer) {
    auto first = Digest::randomBytes(32);
    auto second = Digest::randomBytes(32);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(first->size(), 32u);
    EXPECT_NE(*first, *second);
    // A request for zero bytes succeeds with an empty result rather than an error.
    auto none = Digest::randomBytes(0);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
}
