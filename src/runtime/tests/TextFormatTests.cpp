#include "runtime/text/Format.h"

#include <gtest/gtest.h>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"

namespace Runtime {
namespace {

struct Tagged {
    int value;
    std::string ToString(std::string_view format) const { return "T" + std::to_string(value) + std::string(format); }
};

struct PlainFormatted {
    std::string ToString() const { return "plain"; }
};

}  // namespace

namespace TextFormatSample {
enum class Color { Red, Green };
std::string ToString(const Color& color) { return color == Color::Red ? "Red" : "Green"; }
}  // namespace TextFormatSample

namespace {

class CurrentCultureGuard {
public:
    CurrentCultureGuard() : m_saved(CultureInfo::CurrentCulture()) {}
    ~CurrentCultureGuard() { CultureInfo::SetCurrentCulture(m_saved); }

private:
    const CultureInfo& m_saved;
};

TEST(TextFormatTests, AcceptancePattern) {
    EXPECT_EQ(Format("{0,5}|{1:N2}|{2:X4}", 42, 1234.5, 255), "   42|1,234.50|00FF");
}

TEST(TextFormatTests, ItemsEscapesAndAlignment) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"{0}-{1}", "7-ab"},
        {"{1}{0}{1}", "ab7ab"},
        {"{{{0}}}", "{7}"},
        {"a}}b{{c", "a}b{c"},
        {"[{0,4}]", "[   7]"},
        {"[{0,-4}]", "[7   ]"},
        {"[{1,1}]", "[ab]"},
        {"[{0 , -3 :D2}]", "[07 ]"},
        {"{0:D3}", "007"},
        {"{0:'x'0}", "x7"},
        {"", ""},
        {"no items", "no items"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(CultureInfo::InvariantCulture(), c.pattern, 7, "ab"), c.expected) << c.pattern;
    }
}

TEST(TextFormatTests, AlignmentCountsUtf16Units) {
    // "é€" is two UTF-16 units (five UTF-8 bytes); the emoji is two units.
    EXPECT_EQ(Format("[{0,4}]", "\u00E9\u20AC"), "[  \u00E9\u20AC]");
    EXPECT_EQ(Format("[{0,-3}]", "\U0001F600"), "[\U0001F600 ]");
}

TEST(TextFormatTests, MalformedPatternsThrowFormatException) {
    const char* patterns[] = {"{",    "}",     "{0",    "{0:",           "{x}",           "{ 0}",
                              "{0,}", "{0,-}", "{0,x}", "{0;}",          "{0:{}",         "{0:0}}x",
                              "a}b",  "{-1}",  "{0,5",  "{99999999999}", "{0,9999999999}"};
    for (const char* pattern : patterns) {
        try {
            Format(pattern, 1, 2);
            ADD_FAILURE() << "no exception for " << pattern;
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), "Input string was not in a correct format.") << pattern;
        }
    }
}

TEST(TextFormatTests, IndexWithoutArgumentThrowsFormatException) {
    for (const char* pattern : {"{1}", "{2,3:D}", "{0}"}) {
        try {
            if (std::string_view(pattern) == "{0}") {
                Format(pattern);
            } else {
                Format(pattern, 1);
            }
            ADD_FAILURE() << "no exception for " << pattern;
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(),
                      "Index (zero based) must be greater than or equal to zero and less than the size of the "
                      "argument list.");
        }
    }
}

TEST(TextFormatTests, EveryShortPatternFormatsOrThrowsFormatException) {
    // Composite patterns and numeric formats come from downloaded texts: any
    // of them must give a text or a FormatException, nothing else.
    const std::string_view alphabet[] = {"{", "}", "0", "1", ",", ":", "-", "#", ".", "%", ";", "'", "\\", "E", "\xE2"};
    const CultureInfo& french = CultureInfo::GetCultureInfo("fr-FR");
    std::string pattern;
    int formatted = 0;
    const size_t n = std::size(alphabet);
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = 0; b <= n; ++b) {
            for (size_t c = 0; c <= n; ++c) {
                pattern = std::string(alphabet[a]) + std::string(b < n ? alphabet[b] : "") +
                          std::string(c < n ? alphabet[c] : "");
                try {
                    Format(french, pattern, -1234.5, int16_t{-7});
                    FormatValue(-0.0, pattern, french);
                    FormatValue(int64_t{-9}, pattern, french);
                    ++formatted;
                } catch (const FormatException&) {
                }
            }
        }
    }
    EXPECT_GT(formatted, 0);
}

TEST(TextFormatTests, ArgumentKinds) {
    const std::optional<int> none;
    const std::optional<int> some = 5;
    const char* nullText = nullptr;
    const std::string text = "s";
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}|{5}", true, false, 'c', U'\u00E9', none, some), "True|False|c|\u00E9||5");
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", nullText, text, std::string_view("v"), nullptr), "|s|v|");
    EXPECT_EQ(Format("{0:x}|{1:X}|{2}|{3}", uint8_t{255}, int16_t{-1}, int64_t{-5}, uint64_t{18446744073709551615u}),
              "ff|FFFF|-5|18446744073709551615");
    EXPECT_EQ(Format("{0}|{1}|{2:F1}", 0.1f, 0.1, 2.25f), "0.1|0.1|2.2");
    EXPECT_EQ(Format("{0:Q}|{1}|{2}", Tagged{3}, PlainFormatted{}, TextFormatSample::Color::Green), "T3Q|plain|Green");
}

TEST(TextFormatTests, FormatListOwnsItsArguments) {
    std::vector<FormatArg> args;
    args.emplace_back(std::string("temporary text that is long enough to live on the heap"));
    args.emplace_back(Tagged{9});
    args.emplace_back(std::optional<std::string>());
    args.emplace_back(12.5);
    std::vector<FormatArg> copy = args;  // copies keep their own storage
    args.clear();
    EXPECT_EQ(FormatList(CultureInfo::InvariantCulture(), "{0}|{1:z}|{2}|{3:F2}", copy),
              "temporary text that is long enough to live on the heap|T9z||12.50");
    EXPECT_EQ(Format(CultureInfo::InvariantCulture(), "{0}-{1}", copy[3], 1), "12.5-1");
    EXPECT_THROW(FormatList("{4}", copy), FormatException);
    EXPECT_THROW(FormatList("{0", {}), FormatException);
}

TEST(TextFormatTests, CultureOfTheCallOrTheCurrentOne) {
    const CultureInfo& german = CultureInfo::GetCultureInfo("de-DE");
    EXPECT_EQ(Format(german, "{0:N1}|{1}", 1234.56, 0.5), "1.234,6|0,5");
    CurrentCultureGuard guard;
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("fr-FR"));
    EXPECT_EQ(Format("{0:0.#}", 10.15), "10,2");
    std::string out = "x=";
    AppendFormat(out, CultureInfo::InvariantCulture(), "{0:0.#}", 10.15);
    EXPECT_EQ(out, "x=10.2");
}

}  // namespace
}  // namespace Runtime
