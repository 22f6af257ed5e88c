/*
 * Checks the Guid type: its byte layout, text forms, parsing, ordering, hash and random creation.
 * One fixed digest serves as the sample value, and most expected texts and numbers are derived
 * from its bytes. Parsing is tested in both styles, the throwing one and the Try one that returns
 * false and empties its output. The tests do not depend on each other.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <unordered_set>

#include "runtime/Exception.h"
#include "runtime/Guid.h"

using Runtime::Guid;

namespace {

// The MD5 digest of "abc", read in the platform's layout.
constexpr std::array<uint8_t, 16> DigestOfAbc = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                                 0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
// The first three fields are stored little-endian: 90 01 50 98 reads as 98500190, 3c d2 as d23c
// and 4f b0 as b04f. The last eight bytes keep their order.
constexpr const char* AbcText = "98500190-d23c-b04f-d696-3f7d28e17f72";

// Runs the callable and returns the message of its FormatException. The marker text makes a
// missing throw show up as a plain mismatch; other exceptions pass through.
template <class F>
std::string MessageOf(F&& body) {
    try {
        body();
    } catch (const Runtime::FormatException& e) {
        return e.Message();
    }
    return "<no exception>";
}

}  // namespace

TEST(GuidTest, BytesReadInThePlatformLayout) {
    const Guid guid(DigestOfAbc);
    EXPECT_EQ(guid.ToString(), AbcText);
    EXPECT_EQ(guid.ToByteArray(), DigestOfAbc);
    EXPECT_EQ(guid, Guid(0x98500190, 0xd23c, 0xb04f, 0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72));
    EXPECT_EQ(Guid::FromBytes(DigestOfAbc.data(), DigestOfAbc.size()), guid);
    // One byte short of the 16 is an argument error, not a format error.
    EXPECT_THROW(Guid::FromBytes(DigestOfAbc.data(), 15), Runtime::ArgumentException);

    std::array<uint8_t, 16> one{};
    // The first byte is the lowest of the first field, so the 1 appears as its last digit.
    one[0] = 1;
    EXPECT_EQ(Guid(one).ToString(), "00000001-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid::Empty().ToString("N"), std::string(32, '0'));
    EXPECT_FALSE(guid.IsEmpty());
}

TEST(GuidTest, EveryStandardFormParsesBack) {
    const Guid guid(DigestOfAbc);
    struct Case {
        const char* format;
        const char* expected;
    };
    // The empty format means the same as "D". The X form writes the last eight bytes as a nested
    // list.
    const Case cases[] = {
        {"D", AbcText},
        {"", AbcText},
        {"N", "98500190d23cb04fd6963f7d28e17f72"},
        {"B", "{98500190-d23c-b04f-d696-3f7d28e17f72}"},
        {"P", "(98500190-d23c-b04f-d696-3f7d28e17f72)"},
        {"X", "{0x98500190,0xd23c,0xb04f,{0xd6,0x96,0x3f,0x7d,0x28,0xe1,0x7f,0x72}}"},
    };
    for (const Case& c : cases) {
        const std::string text = guid.ToString(c.format);
        EXPECT_EQ(text, c.expected) << c.format;
        // Format letters work in either case, so the lowered letter must give the same text.
        std::string lower = c.format;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(guid.ToString(lower), c.expected) << lower;

        // Raises the hex digits but leaves the x of the 0x prefixes as it is.
        std::string upper = text;
        for (char& ch : upper)
            if (ch != 'x') ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // Parsing takes the text as printed, with raised digits, and with blanks, a tab and a line
        // feed around it.
        for (const std::string& form : {text, upper, "  " + upper + "\t\n"}) {
            EXPECT_EQ(Guid::Parse(form), guid) << form;
            Guid out;
            EXPECT_TRUE(Guid::TryParse(form, out)) << form;
            EXPECT_EQ(out, guid);
            // ToString takes an empty format but ParseExact refuses it, so that row is left out
            // here.
            if (*c.format != '\0') {
                EXPECT_EQ(Guid::ParseExact(form, c.format), guid) << form;
                EXPECT_EQ(Guid::ParseExact(form, lower), guid) << form;
            }
        }
    }
    // The hexadecimal structure form takes short numbers and white space inside.
    EXPECT_EQ(Guid::Parse("{0x1, 0X2 ,0x3,{0x4,0x5,0x6,0x7,0x8,0x9,0xa,0xB}}"),
              Guid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
}

TEST(GuidTest, MalformedTextsAreRefused) {
    // Near misses: a digit too few or too many, a dash missing or moved, a non-hex digit, brackets
    // that do not match, an inner blank, a missing 0x or byte, nine digits in a 32-bit field, and
    // trailing text.
    const char* bad[] = {
        "",
        "   ",
        "98500190-d23c-b04f-d696-3f7d28e17f7",
        "98500190-d23c-b04f-d696-3f7d28e17f722",
        "98500190d23c-b04f-d696-3f7d28e17f72a",
        "9850019-0d23c-b04f-d696-3f7d28e17f72",
        "g8500190-d23c-b04f-d696-3f7d28e17f72",
        "{98500190-d23c-b04f-d696-3f7d28e17f72)",
        "(98500190-d23c-b04f-d696-3f7d28e17f72",
        "98500190d23cb04fd6963f7d28e17f7",
        "98500190d23cb04fd6963f7d28e17f7z",
        "98500190 d23cb04fd6963f7d28e17f72",
        "{98500190,0xd23c,0xb04f,{0xd6,0x96,0x3f,0x7d,0x28,0xe1,0x7f,0x72}}",
        "{0x98500190,0xd23c,0xb04f,{0xd6,0x96,0x3f,0x7d,0x28,0xe1,0x7f}}",
        "{0x198500190,0xd23c,0xb04f,{0xd6,0x96,0x3f,0x7d,0x28,0xe1,0x7f,0x72}}",
        "{0x98500190,0xd23c,0xb04f,{0xd6,0x96,0x3f,0x7d,0x28,0xe1,0x7f,0x72}}x",
    };
    for (const char* text : bad) {
        EXPECT_THROW(Guid::Parse(text), Runtime::FormatException) << text;
        // Starts with a real value, so the empty result shows that a failed TryParse clears it.
        Guid out(DigestOfAbc);
        EXPECT_FALSE(Guid::TryParse(text, out)) << text;
        EXPECT_TRUE(out.IsEmpty());
    }
    // The quoted text lacks the leading blank of the input, so the message shows it after
    // trimming.
    EXPECT_EQ(MessageOf([] { Guid::Parse(" {1,0x2,0x3,{0x4,0x5,0x6,0x7,0x8,0x9,0xa,0xb}}"); }),
              "Expected hex 0x in '{1,0x2,0x3,{0x4,0x5,0x6,0x7,0x8,0x9,0xa,0xb}}'.");
    EXPECT_EQ(MessageOf([] { Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f7"); }),
              "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
    // An exact parse takes only its own form.
    EXPECT_THROW(Guid::ParseExact("98500190d23cb04fd6963f7d28e17f72", "D"), Runtime::FormatException);
    EXPECT_THROW(Guid::ParseExact(AbcText, "N"), Runtime::FormatException);
    EXPECT_THROW(Guid::ParseExact(AbcText, "B"), Runtime::FormatException);
    Guid out;
    // For an unknown format the Try form returns false, while ToString below throws.
    EXPECT_FALSE(Guid::TryParseExact(AbcText, "Q", out));
    EXPECT_THROW(Guid::ParseExact(AbcText, ""), Runtime::FormatException);
    for (const char* format : {"Q", "DD", "z"}) EXPECT_THROW(Guid().ToString(format), Runtime::FormatException);
}

TEST(GuidTest, OrderAndHash) {
    // Fields compare unsigned and in order: first, second, third, then bytes.
    const Guid ordered[] = {
        Guid(0x00000001, 0xffff, 0xffff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff),
        Guid(0x80000000, 0x0000, 0x0000, 0, 0, 0, 0, 0, 0, 0, 0),
        Guid(0x80000000, 0x8000, 0x0000, 0, 0, 0, 0, 0, 0, 0, 0),
        Guid(0x80000000, 0x8000, 0x0001, 0, 0, 0, 0, 0, 0, 0, 0),
        Guid(0x80000000, 0x8000, 0x0001, 0x80, 0, 0, 0, 0, 0, 0, 0),
        Guid(0x80000000, 0x8000, 0x0001, 0x80, 0, 0, 0, 0, 0, 0, 1),
    };
    // The first entry has the largest values after its first field and still sorts first, so later
    // fields do not count once an earlier one differs. Signed comparison would put 0x80000000
    // below 1 and break the first pair.
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << i;
        EXPECT_GT(ordered[i + 1], ordered[i]) << i;
    }
    // The four 32-bit words of the byte form, each read little-endian.
    const Guid guid(DigestOfAbc);
    // Bytes 4 to 7 are 3c d2 4f b0, which read as b04fd23c; the other words are formed alike.
    // Combined with XOR, the four give 0x275fa452.
    const uint32_t expected = 0x98500190u ^ 0xb04fd23cu ^ 0x7d3f96d6u ^ 0x727fe128u;
    EXPECT_EQ(guid.GetHashCode(), static_cast<int32_t>(expected));
    EXPECT_EQ(std::hash<Guid>{}(guid), static_cast<size_t>(guid.GetHashCode()));
    // The two equal values collapse into one entry, which leaves the sample and the empty Guid.
    std::unordered_set<Guid> set{guid, Guid(DigestOfAbc), Guid()};
    EXPECT_EQ(set.size(), 2u);
}

TEST(GuidTest, NewGuidIsRandomVersionFour) {
    std::set<Guid> seen;
    for (int i = 0; i < 64; ++i) {
        const Guid guid = Guid::NewGuid();
        const std::array<uint8_t, 16> bytes = guid.ToByteArray();
        // The third field is little-endian, so its top digit, the version, is in byte 7. In the
        // text it follows 8 digits, a dash, 4 digits and a dash, at index 14.
        EXPECT_EQ(bytes[7] >> 4, 4);
        // The top two bits of byte 8 must be 10, the variant mark of a standard UUID.
        EXPECT_EQ(bytes[8] & 0xC0, 0x80);
        EXPECT_EQ(guid.ToString()[14], '4');
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 64u);
}
