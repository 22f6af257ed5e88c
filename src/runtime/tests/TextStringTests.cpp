#include "runtime/text/StringUtil.h"

#include <gtest/gtest.h>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"

namespace Runtime {
namespace {

const CultureInfo& Turkish() { return CultureInfo::GetCultureInfo("tr-TR"); }
const CultureInfo& English() { return CultureInfo::GetCultureInfo("en-US"); }

TEST(TextStringTests, CasingKeepsLengthAndFollowsTurkishRules) {
    struct Case {
        const char* text;
        const char* upperInvariant;
        const char* lowerInvariant;
        const char* upperTurkish;
        const char* lowerTurkish;
    };
    const Case cases[] = {
        {"PlayerId", "PLAYERID", "playerid", "PLAYERID", "player\u0131d"},
        {"title", "TITLE", "title", "T\u0130TLE", "title"},
        {"i\u0131I\u0130", "I\u0131I\u0130", "i\u0131i\u0130", "\u0130II\u0130", "i\u0131\u0131i"},
        {"stra\u00DFe \u00E9\u00FF", "STRA\u00DFE \u00C9\u0178", "stra\u00DFe \u00E9\u00FF", "STRA\u00DFE \u00C9\u0178",
         "stra\u00DFe \u00E9\u00FF"},
        {"\u03A3\u03B1 \U00010400\U00010428", "\u03A3\u0391 \U00010400\U00010400", "\u03C3\u03B1 \U00010428\U00010428",
         "\u03A3\u0391 \U00010400\U00010400", "\u03C3\u03B1 \U00010428\U00010428"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUpperInvariant(c.text), c.upperInvariant) << c.text;
        EXPECT_EQ(ToLowerInvariant(c.text), c.lowerInvariant) << c.text;
        EXPECT_EQ(ToUpper(c.text, English()), c.upperInvariant) << c.text;
        EXPECT_EQ(ToUpper(c.text, Turkish()), c.upperTurkish) << c.text;
        EXPECT_EQ(ToLower(c.text, Turkish()), c.lowerTurkish) << c.text;
    }
    // Ill-formed UTF-8 reads as U+FFFD, as a platform string would hold it.
    EXPECT_EQ(ToUpperInvariant("a\xFFz"), "A\uFFFDZ");
}

TEST(TextStringTests, CharacterClasses) {
    struct Case {
        char32_t c;
        bool upper, lower, letter, digit, white;
    };
    const Case cases[] = {
        {U'A', true, false, true, false, false},       {U'z', false, true, true, false, false},
        {U'\u00C9', true, false, true, false, false},  {U'\u01C5', false, false, true, false, false},  // Lt
        {U'\u4E2D', false, false, true, false, false}, {U'5', false, false, false, true, false},
        {U'\u0663', false, false, false, true, false}, {U'\u00B2', false, false, false, false, false},
        {U' ', false, false, false, false, true},      {U'\u00A0', false, false, false, false, true},
        {U'\u2003', false, false, false, false, true}, {U'\u3000', false, false, false, false, true},
        {U'\u0085', false, false, false, false, true}, {U'\u200B', false, false, false, false, false},
        {U'\u2029', false, false, false, false, true}, {U'_', false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUpper(c.c), c.upper) << static_cast<uint32_t>(c.c);
        EXPECT_EQ(IsLower(c.c), c.lower) << static_cast<uint32_t>(c.c);
        EXPECT_EQ(IsLetter(c.c), c.letter) << static_cast<uint32_t>(c.c);
        EXPECT_EQ(IsDigit(c.c), c.digit) << static_cast<uint32_t>(c.c);
        EXPECT_EQ(IsWhiteSpace(c.c), c.white) << static_cast<uint32_t>(c.c);
    }
}

TEST(TextStringTests, TrimUsesPlatformWhiteSpace) {
    EXPECT_EQ(Trim("\u00A0\u3000 \tx y\r\n\u2029"), "x y");
    EXPECT_EQ(TrimStart("  x "), "x ");
    EXPECT_EQ(TrimEnd("  x \u202F"), "  x");
    EXPECT_EQ(Trim("\u200Bx\u200B"), "\u200Bx\u200B");  // zero width space is not white space
    EXPECT_EQ(Trim(" \u00A0 "), "");
    EXPECT_TRUE(IsNullOrWhiteSpace("\u2000\t"));
    EXPECT_FALSE(IsNullOrWhiteSpace(" a "));
}

int Sign(int32_t value) { return (value > 0) - (value < 0); }

TEST(TextStringTests, OrdinalComparisonFollowsUtf16Units) {
    EXPECT_EQ(Sign(CompareOrdinal("abc", "abd")), -1);
    EXPECT_EQ(Sign(CompareOrdinal("ab", "abc")), -1);
    EXPECT_EQ(Sign(CompareOrdinal("B", "a")), -1);
    EXPECT_EQ(CompareOrdinal("same", "same"), 0);
    // U+FF5E is after the surrogate pair of U+1F600 in UTF-16, before it in UTF-8.
    EXPECT_EQ(Sign(CompareOrdinal("x\uFF5E", "x\U0001F600")), 1);
    EXPECT_EQ(Sign(CompareOrdinal("\U0001F600", "\U0001F601")), -1);
    EXPECT_EQ(Sign(CompareOrdinal("\x80\x81", "\x80\x82")), -1);  // ill-formed bytes still differ

    EXPECT_EQ(CompareOrdinalIgnoreCase("HeLLo", "hello"), 0);
    EXPECT_EQ(Sign(CompareOrdinalIgnoreCase("a", "B")), -1);
    EXPECT_EQ(Sign(CompareOrdinalIgnoreCase("_", "a")), 1);  // upper case forms: '_' (0x5F) after 'A'
    EXPECT_EQ(Sign(CompareOrdinal("_", "a")), -1);
    EXPECT_TRUE(EqualsOrdinalIgnoreCase("\u00C9T\u00C9", "\u00E9t\u00E9"));
    EXPECT_FALSE(EqualsOrdinalIgnoreCase("\u0131", "I"));  // the dotless i has no invariant upper case
    EXPECT_FALSE(EqualsOrdinalIgnoreCase("stra\u00DFe", "STRASSE"));
    EXPECT_TRUE(Equals("ABC", "abc", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(Equals("ABC", "abc", StringComparison::Ordinal));
}

TEST(TextStringTests, CultureComparisonUsesCollation) {
    EXPECT_EQ(Compare("a", "B", English()), -1);  // ordinal would say 'B' < 'a'
    EXPECT_EQ(Compare("a", "A", English()), -1);  // lower case first
    EXPECT_EQ(Compare("a", "A", English(), true), 0);
    EXPECT_EQ(Compare("\u00E9", "e", English(), true), 1);  // accents still count
    EXPECT_EQ(Compare("r\u00E9sum\u00E9", "re\u0301sume\u0301", CultureInfo::InvariantCulture()), 0);
    EXPECT_EQ(Compare("\u00E4", "z", CultureInfo::GetCultureInfo("de-DE")), -1);
    EXPECT_EQ(Compare("\u0131", "j", Turkish()), -1);
    EXPECT_EQ(Compare("Apple", "apple", StringComparison::InvariantCultureIgnoreCase), 0);
    EXPECT_THROW(Compare("a", "b", static_cast<StringComparison>(9)), ArgumentException);
}

TEST(TextStringTests, StartsEndsContains) {
    struct Case {
        const char* text;
        const char* value;
        StringComparison comparison;
        bool starts, ends, contains;
    };
    const Case cases[] = {
        {"PlayerId", "Player", StringComparison::Ordinal, true, false, true},
        {"PlayerId", "player", StringComparison::Ordinal, false, false, false},
        {"PlayerId", "player", StringComparison::OrdinalIgnoreCase, true, false, true},
        {"PlayerId", "ID", StringComparison::OrdinalIgnoreCase, false, true, true},
        {"\u00C9clair", "\u00E9", StringComparison::OrdinalIgnoreCase, true, false, true},
        {"\u00C9clair", "\u00E9", StringComparison::InvariantCultureIgnoreCase, true, false, true},
        {"\u00C9clair", "e", StringComparison::InvariantCultureIgnoreCase, false, false, false},
        {"r\u00E9sum\u00E9", "ume\u0301", StringComparison::InvariantCulture, false, true, true},
        {"abc", "", StringComparison::CurrentCulture, true, true, true},
        {"", "a", StringComparison::CurrentCulture, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartsWith(c.text, c.value, c.comparison), c.starts) << c.text << " " << c.value;
        EXPECT_EQ(EndsWith(c.text, c.value, c.comparison), c.ends) << c.text << " " << c.value;
        EXPECT_EQ(Contains(c.text, c.value, c.comparison), c.contains) << c.text << " " << c.value;
    }
}

TEST(TextStringTests, SplitAndJoin) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,b,,c", ','), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split("a,b,,c,", ',', StringSplitOptions::RemoveEmptyEntries), (V{"a", "b", "c"}));
    EXPECT_EQ(Split(" a , ,b ", ',', StringSplitOptions::RemoveEmptyEntries | StringSplitOptions::TrimEntries),
              (V{"a", "b"}));
    EXPECT_EQ(Split("", ','), (V{""}));
    EXPECT_EQ(Split("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(Split("abc", ""), (V{"abc"}));
    EXPECT_EQ(Join(", ", {"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(Join(", ", {}), "");
}

}  // namespace
}  // namespace Runtime
