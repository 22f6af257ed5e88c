#include <gtest/gtest.h>

#include "runtime/Exception.h"
#include "runtime/text/Base64.h"
#include "runtime/text/Url.h"
#include "runtime/text/Utf.h"

namespace Runtime {
namespace {

TEST(TextEncodingTests, Utf8DecodingReplacesMaximalIllFormedParts) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\u00E9\u20AC", u"a\u00E9\u20AC"},
        {"\U0001F600", u"\U0001F600"},
        {"\xE2\x82", u"\uFFFD"},  // truncated sequence: one replacement
        {"\xE2\x82"
         "a",
         u"\uFFFDa"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},                      // overlong lead is never valid
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xF0\x9F\x98", u"\uFFFD"},
        {"\x80\xBF", u"\uFFFD\uFFFD"},
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.utf8;
    }
    EXPECT_TRUE(IsValidUtf8("a\u00E9\uFFFD\U0001F600"));
    EXPECT_FALSE(IsValidUtf8("\xEF\xBF"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
}

TEST(TextEncodingTests, Utf16EncodingReplacesLoneSurrogates) {
    EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\U0001F600"), "a\u00E9\U0001F600");
    const char16_t lone[] = {u'a', 0xD83D, u'b', 0xDE00, 0};
    EXPECT_EQ(Utf16ToUtf8(lone), "a\uFFFDb\uFFFD");
}

TEST(TextEncodingTests, CodePointIteration) {
    std::u32string seen;
    std::vector<size_t> positions;
    const CodePoints points("a\u00E9\xFF\U0001F600");
    for (auto it = points.begin(); it != points.end(); ++it) {
        seen.push_back(*it);
        positions.push_back(it.Position());
    }
    EXPECT_EQ(seen, (std::u32string{U'a', U'\u00E9', U'\uFFFD', U'\U0001F600'}));
    EXPECT_EQ(positions, (std::vector<size_t>{0, 1, 3, 4}));
}

TEST(TextEncodingTests, Base64RoundTripAndPlatformRules) {
    struct Case {
        std::string bytes;
        const char* base64;
    };
    const Case cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                          {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xFF\xFE\x00", 3), "//4A"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ToBase64(std::string_view(c.bytes)), c.base64);
        const std::vector<uint8_t> decoded = FromBase64(c.base64);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), c.bytes);
    }
    const std::vector<uint8_t> raw{0, 1, 2, 253, 254, 255};
    EXPECT_EQ(FromBase64(ToBase64(raw)), raw);
    const std::vector<uint8_t> spaced = FromBase64(" Zm9v\r\nYg = = \t");
    EXPECT_EQ(std::string(spaced.begin(), spaced.end()), "foob");

    for (const char* bad : {"Zm9", "Zg", "Z===", "Zg=a", "Zg==Zg==", "Zm9v!", "=Zm9", "Zg=", "Zm9vY"}) {
        std::vector<uint8_t> result{1};
        EXPECT_FALSE(TryFromBase64(bad, result)) << bad;
        try {
            FromBase64(bad);
            ADD_FAILURE() << bad;
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(),
                      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
                      "padding characters, or an illegal character among the padding characters.");
        }
    }
}

TEST(TextEncodingTests, FormEncoding) {
    EXPECT_EQ(UrlEncode("a b&c=d/\u00E9~*!()-_."), "a+b%26c%3Dd%2F%C3%A9%7E*!()-_.");
    EXPECT_EQ(UrlEncode(""), "");
    EXPECT_EQ(UrlDecode("a+b%26%3d%C3%A9"), "a b&=\u00E9");
    EXPECT_EQ(UrlDecode("100%"), "100%");
    EXPECT_EQ(UrlDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(UrlDecode("%C3"), "\uFFFD");
    EXPECT_EQ(UrlDecode(UrlEncode("x y+z\U0001F600")), "x y+z\U0001F600");
}

TEST(TextEncodingTests, DataStringEscaping) {
    EXPECT_EQ(EscapeDataString("a b&c=d/\u00E9~*-_."), "a%20b%26c%3Dd%2F%C3%A9~%2A-_.");
    EXPECT_EQ(UnescapeDataString("a+b%20%c3%A9"), "a+b \u00E9");
    // Ill-formed UTF-8 stays escaped as written; the rest is decoded.
    EXPECT_EQ(UnescapeDataString("%FF%41%e2%82|%"), "%FFA%e2%82|%");
    EXPECT_EQ(UnescapeDataString(EscapeDataString("k=v&\U0001F600")), "k=v&\U0001F600");
}

TEST(TextEncodingTests, QueryStringKeepsOrderAndDecodes) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ParseQueryString("?a=1&b=x+y%21&a=2"), (Pairs{{"a", "1"}, {"b", "x y!"}, {"a", "2"}}));
    EXPECT_EQ(ParseQueryString("flag&&e=%u00e9=&"), (Pairs{{"", "flag"}, {"", ""}, {"e", "\u00E9="}, {"", ""}}));
    EXPECT_EQ(ParseQueryString(""), Pairs{});
    EXPECT_EQ(ParseQueryString("?"), Pairs{});
    EXPECT_EQ(ParseQueryString("=v"), (Pairs{{"", "v"}}));
}

}  // namespace
}  // namespace Runtime
