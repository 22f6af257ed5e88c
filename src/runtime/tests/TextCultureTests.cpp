#include "runtime/text/CultureInfo.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/text/NumberFormatting.h"

namespace Runtime {
namespace {

TEST(TextCultureTests, TableHoldsThePlatformData) {
    struct Case {
        const char* name;
        const char* decimal;
        const char* group;
        bool neutral;
    };
    const Case cases[] = {
        {"en-US", ".", ",", false}, {"fr-FR", ",", "\u202F", false}, {"de-DE", ",", ".", false},
        {"es-ES", ",", ".", false}, {"it-IT", ",", ".", false},      {"pt-BR", ",", ".", false},
        {"ja-JP", ".", ",", false}, {"ko-KR", ".", ",", false},      {"ru-RU", ",", "\u00A0", false},
        {"tr-TR", ",", ".", false}, {"zh-Hans", ".", ",", true},     {"zh-Hant", ".", ",", true},
        {"zh-CN", ".", ",", false}, {"zh-TW", ".", ",", false},
    };
    for (const Case& c : cases) {
        const CultureInfo& culture = CultureInfo::GetCultureInfo(c.name);
        EXPECT_EQ(culture.Name(), c.name);
        EXPECT_EQ(culture.NumberFormat().NumberDecimalSeparator, c.decimal) << c.name;
        EXPECT_EQ(culture.NumberFormat().NumberGroupSeparator, c.group) << c.name;
        EXPECT_EQ(culture.IsNeutralCulture(), c.neutral) << c.name;
        EXPECT_EQ(culture.NumberFormat().PositiveInfinitySymbol, "\u221E");
    }
    const NumberFormatInfo& invariant = CultureInfo::InvariantCulture().NumberFormat();
    EXPECT_EQ(CultureInfo::InvariantCulture().Name(), "");
    EXPECT_EQ(invariant.PositiveInfinitySymbol, "Infinity");
    EXPECT_EQ(invariant.NegativeInfinitySymbol, "-Infinity");
    EXPECT_EQ(invariant.NumberDecimalDigits, 2);
    EXPECT_EQ(invariant.CurrencySymbol, "\u00A4");
    EXPECT_EQ(&CultureInfo::GetCultureInfo(""), &CultureInfo::InvariantCulture());
}

TEST(TextCultureTests, NamesMatchLooselyAndUnknownNamesThrow) {
    EXPECT_EQ(CultureInfo::GetCultureInfo("EN-us").Name(), "en-US");
    EXPECT_EQ(CultureInfo::GetCultureInfo("zh_hant").Name(), "zh-Hant");
    EXPECT_EQ(CultureInfo::GetCultureInfo("tr-TR").Casing(), CasingRules::Turkish);
    for (const char* name : {"xx-YY", "en-", "english", "sv-SE"}) {
        try {
            CultureInfo::GetCultureInfo(name);
            ADD_FAILURE() << name;
        } catch (const CultureNotFoundException& e) {
            EXPECT_EQ(e.Message(), "Culture is not supported.");
            EXPECT_EQ(e.ParamName(), "name");
            EXPECT_EQ(e.InvalidCultureName(), name);
        }
    }
    EXPECT_THROW(CultureInfo("de-AT"), ArgumentException);
}

TEST(TextCultureTests, CopiesAreWritableAndCanBecomeCurrent) {
    const CultureInfo& saved = CultureInfo::CurrentCulture();
    EXPECT_EQ(&CultureInfo::CurrentUICulture(), &CultureInfo::InvariantCulture());

    CultureInfo french("fr-FR");
    NumberFormatInfo info = french.NumberFormat();
    info.NumberGroupSeparator = " ";
    french.SetNumberFormat(info);
    EXPECT_EQ(CultureInfo::GetCultureInfo("fr-FR").NumberFormat().NumberGroupSeparator, "\u202F");

    CultureInfo::SetCurrentCulture(french);
    const CultureInfo& current = CultureInfo::CurrentCulture();
    EXPECT_EQ(ToString(int32_t{1234567}, "N0"), "1 234 567");
    // The current culture is a copy: changing the local one later does not leak in.
    info.NumberGroupSeparator = "_";
    french.SetNumberFormat(info);
    EXPECT_EQ(ToString(int32_t{1234567}, "N0"), "1 234 567");
    // Other threads see the same process-wide culture.
    std::string fromThread;
    std::thread([&] { fromThread = ToString(int32_t{1234567}, "N0"); }).join();
    EXPECT_EQ(fromThread, "1 234 567");

    CultureInfo::SetCurrentCulture(saved);
    EXPECT_EQ(ToString(int32_t{1234567}, "N0"), "1,234,567");
    // A reference taken earlier stays valid after the change.
    EXPECT_EQ(current.NumberFormat().NumberGroupSeparator, " ");
}

}  // namespace
}  // namespace Runtime
