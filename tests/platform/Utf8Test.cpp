/*
 * Checks that UTF-8 text survives encoding and decoding, and that malformed input decodes to
 * U+FFFD marks while the valid characters around it are kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Strings.h"

using namespace platform;

namespace {

TEST(Utf8Test, DecodesEveryLengthAndEncodesBack) {
    // Covers one, two, three and four bytes per character.
    const std::u32string points = {U'A', U'ё', U'€', U'蜘', U'점', U'\U0001F0A1'};
    std::string encoded;
    for (char32_t c : points) AppendUtf8(encoded, c);
    EXPECT_EQ(encoded, "Aё€蜘점\U0001F0A1");
    EXPECT_EQ(DecodeUtf8(encoded), points);
}

TEST(Utf8Test, MalformedBytesReadAsReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // Each bad byte gives its own mark: the cut-off E8 9C gives two, the surrogate's three bytes
    // three.
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"sequence cut short by the end", "a\xE8\x9C", U"a\uFFFD\uFFFD"},
        {"sequence cut short by a letter", "\xE8z", U"\uFFFDz"},
        {"overlong encoding of '/'", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"UTF-16 surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.what;
}

}  // namespace
