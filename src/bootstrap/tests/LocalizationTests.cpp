/*
 * Checks the path from device locale and translation table to the text on screen. Locale picks a
 * language and formats numbers, while LocalizationAdapter answers keys from the LocalizationStore,
 * which all adapters share. Most tests use the small table below, read as CSV with English at cell
 * 4 once the key is taken off. The start-up tests write a table to a temporary resource folder, or
 * use the client's own, and run LocalizationInitializer as a whole. Since the store, the bridge
 * and the locator slots are process-wide, the fixture resets them around every test, and tests
 * that need them must fill them first.
 */
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/localization/CalendarsFix.h"
#include "bootstrap/localization/CsvReader.h"
#include "bootstrap/localization/FormattingUtility.h"
#include "bootstrap/localization/Locale.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationHelper.h"
#include "bootstrap/localization/LocalizationInitializer.h"
#include "bootstrap/localization/LocalizationInstaller.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/localization/MissingLocalizationPatcher.h"
#include "bootstrap/localization/MultiplierLocalization.h"
#include "bootstrap/ports/engine/AndroidBridge.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/ui/widgets/Localization.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brask::Tezra::Frameworks::Localization {
namespace {

using Language = SupportedLanguage;

// Copies the characters without a terminating zero, so an empty text gives an empty vector.
std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Columns as the shipped table lays them out: four unused, English, two
// unused, then the languages that may be left empty.
constexpr std::string_view Table =
    "KEY,c0,c1,c2,c3,English,c5,c6,Simplified Chinese,French\n"
    "Abbreviation-ThousandsK,,,,,K,,,\xE5\x8D\x83,k\n"
    "Abbreviation-MillionsM,,,,,M,,,\xE7\x99\xBE\xE4\xB8\x87,M\n"
    "Coins,,,,,{0} coins,,,{0} \xE9\x87\x91\xE5\xB8\x81,\n"
    "Broken,,,,,{0 coins,,,,\n"
    "Feather-Frenzy-Multiplier,,,,,Double,,,,\n"
    "Feather-Frenzy-Multiplier2,,,,,Triple,,,,\n"
    "Feather-Frenzy-Multiplier3,,,,,Quadruple,,,,\n"
    "Feather-Frenzy-Multiplier4,,,,,Frenzy,,,,\n";

// Stands in for the device and reports a fixed locale and country. The other queries return
// neutral values.
class FakeAndroid final : public Engine::IAndroidBridge {
public:
    explicit FakeAndroid(std::string locale, std::string country = "")
        : m_locale(std::move(locale)), m_country(std::move(country)) {}
    bool HasSystemFeature(const std::string&) override { return false; }
    int32_t GetStaticInt(const std::string&, const std::string&) override { return 0; }
    std::string DefaultLocale() override {
        if (failing) throw Runtime::InvalidOperationException("no default locale");
        return m_locale;
    }
    std::string DefaultLocaleCountry() override { return m_country; }
    // Public so that a test can let the bridge fail after a first successful read.
    bool failing = false;

private:
    std::string m_locale;
    std::string m_country;
};

// The store, the bridge and the locator slots are process-wide: every test
// starts and ends with them empty.
class LocalizationTests : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        LocalizationStore::Reset();
        Engine::AndroidBridge::SetCurrent(nullptr);
        ::ServiceLocator<ILocalizationAdapter>::SetService(nullptr);
        ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
    }

    // The test table in English.
    static std::shared_ptr<LocalizationAdapter> EnglishTable() {
        auto adapter = std::make_shared<LocalizationAdapter>();
        // Passing false replaces the whole table, while true would merge into it. The language is
        // chosen afterwards by its column name in the loaded header.
        EXPECT_TRUE(adapter->LoadCsv(Bytes(Table), false));
        adapter->SetLanguage("English");
        return adapter;
    }

    // The reader refills the same cells vector for each row, so every row is copied before the
    // next one is read.
    static std::vector<std::vector<std::string>> ReadAll(std::string_view text) {
        CsvReader reader(text);
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> cells;
        while (reader.ReadRow(cells)) rows.push_back(cells);
        return rows;
    }

    // Collects what the engine logs during the test, so that tests can check both the messages and
    // their absence.
    ClientCommonsTests::LogCapture log;
};

TEST_F(LocalizationTests, DeviceLocaleTagsChooseTheLanguage) {
    struct Case {
        std::vector<std::string> preferred;
        Language expected;
    };
    // The language part decides and its case does not matter. Chinese also needs a script or
    // region: zh_HK counts as Traditional, while a bare zh falls back to English. In a list the
    // first supported entry wins, so Swedish followed by Austrian German gives German. No match or
    // no entry at all gives English.
    const std::vector<Case> cases{
        {{"en_ZA"}, Language::English},
        {{"pt_PT"}, Language::BrazilianPortuguese},
        {{"zh_TW_#Hant"}, Language::TraditionalChinese},
        {{"zh_CN_#Hans"}, Language::SimplifiedChinese},
        {{"zh_HK"}, Language::TraditionalChinese},
        {{"zh-Hant"}, Language::TraditionalChinese},
        {{"sv_SE"}, Language::English},
        {{"zh"}, Language::English},
        {{"FR_CA"}, Language::French},
        {{"es_419"}, Language::Spanish},
        {{"ja_JP"}, Language::Japanese},
        {{"tr_TR"}, Language::Turkish},
        {{""}, Language::English},
        {{}, Language::English},
        {{"sv_SE", "de_AT"}, Language::German},
    };
    for (const Case& c : cases) {
        // The empty list is one of the cases, so the failure message must not read its first
        // element unconditionally.
        EXPECT_EQ(Locale::ChooseLanguage(c.preferred), c.expected) << (c.preferred.empty() ? "" : c.preferred[0]);
    }
}

TEST_F(LocalizationTests, InitReadsTheDeviceLocaleThroughTheBridge) {
    // The failing bridge is logged.
    TestSupport::ExpectLoggedErrors expected("Cannot read the device's locale");
    auto bridge = std::make_shared<FakeAndroid>("zh_TW_#Hant", "TW");
    Engine::AndroidBridge::SetCurrent(bridge);
    Locale locale;
    // Until Init runs, the locale is English whatever the device reports.
    EXPECT_EQ(locale.GetLanguage(), Language::English);
    locale.Init();
    EXPECT_EQ(locale.GetLanguage(), Language::TraditionalChinese);
    EXPECT_EQ(locale.CurrentLocale(), "zh_TW_#Hant");
    EXPECT_EQ(Locale::GetPreferredLanguages(), std::vector<std::string>{"zh_TW_#Hant"});
    EXPECT_EQ(Locale::GetDeviceCountryCode(), "TW");

    // The same Locale object was Traditional Chinese a moment ago. A failed read must put it back
    // to English rather than keep the old language, and the exception is logged and not passed on.
    bridge->failing = true;
    locale.Init();
    EXPECT_EQ(locale.GetLanguage(), Language::English);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no default locale"));
}

TEST_F(LocalizationTests, OffAndroidTheDeviceLocaleIsThePosixLocale) {
    const char* previous = std::getenv("LC_ALL");
    // The text is copied because the pointer from getenv may become invalid with the next setenv.
    // The optional keeps "not set" apart from "set to an empty text", so the variable can be put
    // back exactly.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    // No bridge is set at this point, so the locale comes from the environment. The encoding and
    // the modifier must be cut off: "pt_BR.UTF-8@latin" becomes "pt_BR", with the country "BR".
    setenv("LC_ALL", "pt_BR.UTF-8@latin", 1);
    Locale locale;
    locale.Init();
    const std::string text = Locale::GetCurrentLocale();
    const std::string country = Locale::GetDeviceCountryCode();
    // "C" names no language and is reported as "en".
    setenv("LC_ALL", "C", 1);
    const std::string posix = Locale::GetCurrentLocale();
    // The environment is restored before anything is checked, so that it does not depend on the
    // outcome of the checks.
    if (saved) {
        setenv("LC_ALL", saved->c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    EXPECT_EQ(text, "pt_BR");
    EXPECT_EQ(country, "BR");
    EXPECT_EQ(locale.GetLanguage(), Language::BrazilianPortuguese);
    EXPECT_EQ(posix, "en");
}

TEST_F(LocalizationTests, NumbersAreGroupedInTheLanguagesCultureAndPlainInChinese) {
    struct Case {
        Language language;
        int32_t number;
        std::string expected;
    };
    // Grouping follows the language and not a common rule: commas in English, dots in Italian and
    // Brazilian Portuguese, gaps in French, German, Spanish and Russian. Both Chinese variants
    // print bare digits, also for negative numbers.
    const std::vector<Case> cases{
        {Language::English, 1234567, "1,234,567"},
        {Language::English, -20000, "-20,000"},
        {Language::French, 1234567, "1 234 567"},
        {Language::German, 1234567, "1 234 567"},
        {Language::Spanish, 1234567, "1 234 567"},
        {Language::Russian, 1234567, "1 234 567"},
        {Language::Italian, 1234567, "1.234.567"},
        {Language::BrazilianPortuguese, 1234567, "1.234.567"},
        {Language::SimplifiedChinese, 1234567, "1234567"},
        {Language::TraditionalChinese, -1234567, "-1234567"},
        {Language::Japanese, 999, "999"},
    };
    Locale locale;
    for (const Case& c : cases) {
        locale.SetLanguage(c.language);
        EXPECT_EQ(locale.ConvertNumberToString(c.number), c.expected) << ToString(c.language);
    }
    locale.SetLanguage(Language::English);
    // 9,000,000,000 does not fit in 32 bits, so this goes through the 64-bit conversion.
    EXPECT_EQ(locale.ConvertNumberToString(int64_t{9000000000}), "9,000,000,000");
    EXPECT_EQ(locale.GetCultureInfo().Name(), "en-US");
    locale.SetLanguage(Language::SimplifiedChinese);
    // A neutral culture names a language without a region, which is why the name is "zh-Hans" here
    // and "en-US" above.
    EXPECT_TRUE(locale.GetCultureInfo().IsNeutralCulture());
    EXPECT_EQ(locale.GetCultureInfo().Name(), "zh-Hans");
}

TEST_F(LocalizationTests, CompactNumbersInEnglish) {
    auto adapter = EnglishTable();
    Locale locale;
    struct Case {
        int32_t number;
        const char* expected;
    };
    // Shortening starts at 10,000; smaller and negative numbers are written out with grouping. The
    // one decimal is cut and not rounded: 10,150 is 10.15 thousand and gives 10.1K, and 999,999
    // gives 999.9K, where rounding would give 1000K. A zero decimal is dropped, so 10,050 gives
    // 10K.
    for (const Case& c :
         {Case{9999, "9,999"}, Case{10000, "10K"}, Case{10050, "10K"}, Case{10150, "10.1K"}, Case{999999, "999.9K"},
          Case{1000000, "1M"}, Case{1250000, "1.2M"}, Case{-20000, "-20,000"}, Case{0, "0"}}) {
        EXPECT_EQ(FormattingUtility::ConvertNumberToKiloFormat(c.number, locale, *adapter), c.expected) << c.number;
    }
}

TEST_F(LocalizationTests, CompactNumbersTakeTheLanguagesSuffixLiterallyAndFallBackWithoutOne) {
    auto adapter = EnglishTable();
    Locale locale;
    locale.SetLanguage(Language::SimplifiedChinese);
    // The two settings are separate: the locale decides how the number is written, the adapter
    // which suffix is read. Both must be switched to get a consistent result.
    adapter->SetLanguage("Simplified Chinese");
    EXPECT_EQ(FormattingUtility::ConvertNumberToKiloFormat(10150, locale, *adapter), "10.1\xE5\x8D\x83");

    // Cell 7 is the Simplified Chinese column, as rows are stored without their key. With an empty
    // suffix the number is written out in full instead of being shortened without a unit.
    adapter->Dictionary()[FormattingUtility::THOUSANDS_KEY][7] = "";
    EXPECT_EQ(FormattingUtility::ConvertNumberToKiloFormat(10150, locale, *adapter), "10150");

    // The suffix is appended as it stands. Were it treated as a format pattern, its open brace
    // would make it invalid.
    adapter->Dictionary()[FormattingUtility::MILLIONS_KEY][7] = "{0}{1";
    EXPECT_EQ(FormattingUtility::ConvertNumberToKiloFormat(1250000, locale, *adapter), "1.2{0}{1");

    locale.SetLanguage(Language::French);
    adapter->SetLanguage("French");
    // The decimal sign comes from the French locale and the k from the French column.
    EXPECT_EQ(FormattingUtility::ConvertNumberToKiloFormat(10150, locale, *adapter), "10,1k");
}

TEST_F(LocalizationTests, MultiplierLabels) {
    MultiplierLocalization labels(EnglishTable());
    EXPECT_EQ(labels.GetMultiplierString(2), "Double");
    EXPECT_EQ(labels.GetMultiplierString(3), "Triple");
    EXPECT_EQ(labels.GetMultiplierString(4), "Quadruple");
    // 2, 3 and 4 have labels of their own; 7 shows the general label used for larger multipliers.
    EXPECT_EQ(labels.GetMultiplierString(7), "Frenzy");
    // 1 multiplies nothing and is refused just like zero and negative numbers. The message carries
    // the value that was given.
    for (int32_t invalid : {1, 0, -3}) {
        try {
            labels.GetMultiplierString(invalid);
            ADD_FAILURE() << invalid;
        } catch (const Runtime::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "multiplier");
            EXPECT_NE(error.Message().find("Multiplier must be greater than 1. Was " + std::to_string(invalid)),
                      std::string::npos);
        }
    }
    EXPECT_THROW(MultiplierLocalization(nullptr), Runtime::ArgumentNullException);
}

TEST_F(LocalizationTests, TextsFollowTheLanguageColumnAndEveryAdapterSharesTheStore) {
    auto adapter = EnglishTable();
    LocalizationAdapter other;
    // This adapter never loaded a table or chose a language; it finds both in the shared store.
    EXPECT_EQ(other.Get("Feather-Frenzy-Multiplier"), "Double");
    other.SetLanguage("Simplified Chinese");
    EXPECT_EQ(adapter->Language(), "Simplified Chinese");
    EXPECT_EQ(adapter->Get("Abbreviation-ThousandsK"), "\xE5\x8D\x83");
    // Loading a table and choosing a language do not set this flag. It is set separately, and is
    // shared as well.
    EXPECT_FALSE(adapter->LocalizationHasBeenSet());
    other.SetLocalizationHasBeenSet(true);
    EXPECT_TRUE(adapter->LocalizationHasBeenSet());

    EXPECT_TRUE(log.Entries().empty());
    // An unknown key is returned as its own text with a warning, so a label shows something that
    // can be traced.
    EXPECT_EQ(adapter->Get("No-Such-Key"), "No-Such-Key");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No-Such-Key"));
    // No column has this name, so even a key that exists in the table is answered with the key.
    adapter->SetLanguage("Klingon");
    EXPECT_EQ(adapter->Get("Coins"), "Coins");
}

TEST_F(LocalizationTests, FormatFillsPatternsAndGivesTheRawTextOfABadOne) {
    // Each bad pattern is logged.
    TestSupport::ExpectLoggedErrors expected("is no format pattern");
    auto adapter = EnglishTable();
    EXPECT_EQ(adapter->Format("Coins", {Runtime::FormatArg(5)}), "5 coins");
    EXPECT_TRUE(log.Entries().empty());

    // The raw text is returned and the error names the key, so a bad translation can be found in
    // the table.
    EXPECT_EQ(adapter->Format("Broken", {Runtime::FormatArg(5)}), "{0 coins");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "'Broken'"));

    // The pattern is well formed, but no argument exists for {0}; that counts as a bad pattern
    // too. The count of 2 includes the error from above.
    EXPECT_EQ(adapter->Format("Coins", {}), "{0} coins");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

TEST_F(LocalizationTests, FormatRefusesPatternsThatWouldPadToHugeTexts) {
    // Each refused pattern is logged.
    TestSupport::ExpectLoggedErrors expected("is no format pattern");
    auto adapter = EnglishTable();
    std::string repeated;
    // Filled in as written, this pattern would ask for about 2,000,000,000 characters: 200 fields
    // of 9,999,999 each.
    for (int i = 0; i < 200; ++i) repeated += "{0,9999999}";
    struct Case {
        std::string pattern;
        bool formats;
    };
    // The widths of all fields count together, whatever their sign, and may reach 1024: 512 + 512
    // passes, 600 + 600 does not. A width with too many digits for an integer type is refused as
    // well, spaces or not. Doubled braces are literal text, so the large number between them is no
    // width.
    const std::vector<Case> cases{
        {"{0,5}|{0,-5}", true}, {"{0,1024}", true},         {"{0,512}{0,-512}", true},
        {"{0,1025}", false},    {"{0,600}{0,-600}", false}, {"{0 , -99999999999999999999:D}", false},
        {repeated, false},      {"{{0,9999999}}", true},
    };
    for (const Case& c : cases) {
        // The log keeps growing across the cases, so each case compares with the count just before
        // it.
        const size_t errorsBefore = log.Count(Engine::LogType::Error);
        // The row is written straight into the shared table; its fifth cell, index 4, is the
        // English column.
        adapter->Dictionary()["Padded"] = {"", "", "", "", c.pattern};
        const std::string text = adapter->Format("Padded", {Runtime::FormatArg(7)});
        if (c.formats) {
            // Every accepted pattern changes when it is formatted. Even the escaped one loses a
            // pair of braces, so an unchanged text would mean that it was refused.
            EXPECT_NE(text, c.pattern) << c.pattern;
            EXPECT_LE(text.size(), 1030u) << c.pattern;
            EXPECT_EQ(log.Count(Engine::LogType::Error), errorsBefore) << c.pattern;
        } else {
            EXPECT_EQ(text, c.pattern) << c.pattern.substr(0, 40);
            EXPECT_EQ(log.Count(Engine::LogType::Error), errorsBefore + 1) << c.pattern.substr(0, 40);
        }
    }
}

TEST_F(LocalizationTests, TablesThatAreNoCsvTableAreRefusedAndChangeNothing) {
    auto adapter = EnglishTable();
    // In order: an empty file, a header without any language column, a first cell other than KEY,
    // and a text that is no CSV at all.
    for (const char* refused : {"", "KEY\nCoins,x\n", "Id,English\nCoins,x\n", "Coins = x"}) {
        EXPECT_FALSE(adapter->LoadCsv(Bytes(refused), false)) << refused;
    }
    EXPECT_EQ(adapter->Get("Coins"), "{0} coins");

    // With true the rows are merged: Gems is added and Coins stays. The row Skip has a key but no
    // cells and is left out.
    EXPECT_TRUE(adapter->LoadCsv(Bytes("KEY,c0,c1,c2,c3,English\nGems,,,,,Gems\nSkip\n"), true));
    EXPECT_EQ(adapter->Get("Gems"), "Gems");
    EXPECT_EQ(adapter->Get("Coins"), "{0} coins");
    EXPECT_EQ(adapter->Dictionary().count("Skip"), 0u);
    // With false the old table goes first, so Coins is no longer there.
    EXPECT_TRUE(adapter->LoadCsv(Bytes("KEY,c0,c1,c2,c3,English\nGems,,,,,Jewels\n"), false));
    EXPECT_EQ(adapter->Dictionary().count("Coins"), 0u);
    EXPECT_EQ(adapter->Get("Gems"), "Jewels");
}

TEST_F(LocalizationTests, SingleLanguageTableAnswersWhatTheTableDoesNot) {
    LocalizationAdapter adapter;
    // Reads "key = value" lines: spaces around the sign and a carriage return at the end are
    // dropped, so "Coins = {0} coins" gives "{0} coins". A line without the sign adds no entry,
    // and asking for it returns the key as for any unknown text.
    adapter.Set("English", Bytes("Coins = {0} coins\r\nno separator\n = nameless\nGems=Gems\n"));
    EXPECT_EQ(adapter.Language(), "English");
    EXPECT_EQ(adapter.Get("Coins"), "{0} coins");
    EXPECT_EQ(adapter.Get("Gems"), "Gems");
    EXPECT_EQ(adapter.Get("no separator"), "no separator");
    EXPECT_EQ(adapter.Format("Coins", {Runtime::FormatArg(2)}), "2 coins");
}

TEST_F(LocalizationTests, CsvReaderHandlesQuotesLineBreaksAndByteOrderMark) {
    using Rows = std::vector<std::vector<std::string>>;
    // One input covers several rules: the byte order mark is dropped, quoted cells may hold commas
    // and line breaks, and a doubled quote stands for one. An empty line is a row with one empty
    // cell, and a comma at the very end of the text opens a last empty cell.
    EXPECT_EQ(ReadAll("\xEF\xBB\xBFKEY,a\r\n\"x, y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\n\nlast,"),
              (Rows{{"KEY", "a"}, {"x, y", "say \"hi\""}, {"two\nlines", "z"}, {""}, {"last", ""}}));
    // A lone carriage return ends a row too.
    EXPECT_EQ(ReadAll("a\rb\n"), (Rows{{"a"}, {"b"}}));
    // A quote that is never closed takes in the rest of the text, separators included, instead of
    // failing.
    EXPECT_EQ(ReadAll("\"open,cell\nstill"), (Rows{{"open,cell\nstill"}}));
    // A quote has its special meaning at the start of a cell only; later in a plain cell it is an
    // ordinary character.
    EXPECT_EQ(ReadAll("mid\"quote,x"), (Rows{{"mid\"quote", "x"}}));
    EXPECT_TRUE(ReadAll("").empty());
}

TEST_F(LocalizationTests, PatchFillsOnlyTheOptionalLanguageColumnsWithEnglish) {
    // Filling starts at cell 7; cells 5 and 6 are unused and stay empty. Rows are never
    // lengthened, so Shorter keeps its five cells. In Long, cells 7 and 9 are filled and the
    // existing text in cell 8 is kept.
    LocalizationDictionary dictionary{
        {"Short", {"", "", "", "", "Hello", "", "", ""}},
        {"Shorter", {"", "", "", "", "Hi"}},
        {"Long", {"", "", "", "", "Bye", "", "", "", "Tschuess", ""}},
    };
    MissingLocalizationPatcher::Patch(dictionary);
    EXPECT_EQ(dictionary["Short"], (std::vector<std::string>{"", "", "", "", "Hello", "", "", "Hello"}));
    EXPECT_EQ(dictionary["Shorter"], (std::vector<std::string>{"", "", "", "", "Hi"}));
    EXPECT_EQ(dictionary["Long"], (std::vector<std::string>{"", "", "", "", "Bye", "", "", "Bye", "Tschuess", "Bye"}));
}

TEST_F(LocalizationTests, OverrideReplacesAndAddsKeysAndTheColumnNames) {
    auto adapter = EnglishTable();
    LocalizationHelper helper(adapter);
    // Unlike LoadCsv, the override accepts a header that does not begin with KEY. Its column names
    // are stored under KEY, and the row without cells is skipped.
    EXPECT_TRUE(helper.OverrideKeysFromCSVInBytes(Bytes("Id,English\nCoins,Many {0}\nNew-Key,Fresh\nlonely\n")));
    EXPECT_EQ(adapter->Dictionary().at("KEY"), std::vector<std::string>{"English"});
    EXPECT_EQ(adapter->Dictionary().at("Coins"), std::vector<std::string>{"Many {0}"});
    EXPECT_EQ(adapter->Dictionary().at("New-Key"), std::vector<std::string>{"Fresh"});
    EXPECT_EQ(adapter->Dictionary().count("lonely"), 0u);
    // English is now column 0, and the replaced row has its text there.
    EXPECT_EQ(adapter->Get("Coins"), "Many {0}");
    // This row was not in the override and keeps the old layout, whose cell 0 is empty. An
    // override that changes the columns therefore has to bring every key that is still needed.
    EXPECT_EQ(adapter->Get("Feather-Frenzy-Multiplier"), "");

    // A copy and not a reference, since it has to show the table as it was before the refused
    // calls.
    const auto before = adapter->Dictionary();
    EXPECT_FALSE(helper.OverrideKeysFromCSVInBytes({}));
    EXPECT_FALSE(helper.OverrideKeysFromCSVInBytes(Bytes("just one cell\nCoins,x\n")));
    EXPECT_EQ(adapter->Dictionary(), before);
    EXPECT_THROW(LocalizationHelper(nullptr), Runtime::ArgumentNullException);
}

TEST_F(LocalizationTests, PopulatingSetsTheTableOnceAndFallsBackForNonTables) {
    auto adapter = std::make_shared<LocalizationAdapter>();
    ::ServiceLocator<ILocalizationAdapter>::SetService(adapter);

    LocalizationHelper::PopulateDictionaryWithLocalizationData({}, "English");
    EXPECT_TRUE(adapter->Dictionary().empty());

    adapter->SetLanguage("English");
    // Text that is no CSV table is read as "key = value" lines for the language already set; the
    // language passed in is not used. The flag stays false, so a proper table can still be loaded
    // below.
    LocalizationHelper::PopulateDictionaryWithLocalizationData(Bytes("Coins = coins"), "Simplified Chinese");
    EXPECT_FALSE(adapter->LocalizationHasBeenSet());
    EXPECT_EQ(adapter->Language(), "English");
    EXPECT_EQ(adapter->Get("Coins"), "coins");

    LocalizationHelper::PopulateDictionaryWithLocalizationData(Bytes(Table), "Simplified Chinese");
    EXPECT_TRUE(adapter->LocalizationHasBeenSet());
    EXPECT_EQ(adapter->Language(), "Simplified Chinese");
    // The Chinese cell of this row is empty in the table, so the English text has been filled in.
    // The next check shows the same for French, cell 8 of Coins.
    EXPECT_EQ(adapter->Get("Feather-Frenzy-Multiplier"), "Double");
    EXPECT_EQ(adapter->Dictionary().at("Coins")[8], "{0} coins");

    const auto before = adapter->Dictionary();
    // Once the flag is set, further calls change neither table nor language, although this one
    // brings a valid table.
    LocalizationHelper::PopulateDictionaryWithLocalizationData(Bytes("KEY,c0,c1,c2,c3,English\nGems,,,,,Gems\n"),
                                                               "English");
    EXPECT_EQ(adapter->Dictionary(), before);
    EXPECT_EQ(adapter->Language(), "Simplified Chinese");
}

TEST_F(LocalizationTests, LanguageColumnNamesAndBrandedTexts) {
    EXPECT_EQ(LocalizationHelper::ConvertToLocalizationLanguageString(Language::BrazilianPortuguese),
              "Brazilian Portuguese");
    EXPECT_EQ(LocalizationHelper::ConvertToLocalizationLanguageString(Language::SimplifiedChinese),
              "Simplified Chinese");
    EXPECT_EQ(LocalizationHelper::ConvertToLocalizationLanguageString(Language::English), "English");

    // An empty key is answered without an adapter; none is registered yet. The next call needs one
    // and throws.
    EXPECT_EQ(LocalizationHelper::GetLocalizedBrandedString(""), "");
    EXPECT_THROW(LocalizationHelper::GetLocalizedBrandedString("Coins"), Runtime::InvalidOperationException);
    ::ServiceLocator<ILocalizationAdapter>::SetService(EnglishTable());
    EXPECT_EQ(LocalizationHelper::GetLocalizedBrandedString("Feather-Frenzy-Multiplier4"), "Frenzy");
}

// Start-up over a resource folder of its own.
class LocalizationStartupTests : public LocalizationTests {
protected:
    // The base class goes first because its reset empties the locator slots and the bridge that
    // are filled here.
    void SetUp() override {
        LocalizationTests::SetUp();
        m_root = std::filesystem::temp_directory_path() / ("tezra-localization-" + Runtime::Guid::NewGuid().ToString());
        std::filesystem::create_directories(m_root);
        Engine::Resources::SetRoot(m_root.string());
        ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(
            std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>());
        ::ServiceLocator<ILocalizationAdapter>::SetService(std::make_shared<LocalizationAdapter>());
        Engine::AndroidBridge::SetCurrent(std::make_shared<FakeAndroid>("en_US", "US"));
    }
    void TearDown() override {
        // The root is taken back before the folder is removed, and the shared state is cleared
        // last.
        Engine::Resources::SetRoot("");
        std::filesystem::remove_all(m_root);
        LocalizationTests::TearDown();
    }

    // Binary mode keeps line breaks and the UTF-8 bytes exactly as given, and the temporary stream
    // closes at the end of the statement.
    void WriteTable(std::string_view text) { std::ofstream(m_root / "Localization.csv", std::ios::binary) << text; }

    std::filesystem::path m_root;
};

TEST_F(LocalizationStartupTests, EveryDeviceShowsSimplifiedChinese) {
    WriteTable(Table);
    auto locale = std::make_shared<Locale>();
    LocalizationInitializer initializer(locale);
    EXPECT_EQ(Bootstrap::DeclarationOf(Runtime::TypeOf<LocalizationInitializer>()).Group,
              Bootstrap::InitializationGroup::EarlyInitialization);

    auto task = initializer.InitializeAsync();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // The device reports en_US, yet the language is Simplified Chinese. CurrentLocale still gives
    // the device's own tag, so the two can differ.
    EXPECT_EQ(locale->GetLanguage(), Language::SimplifiedChinese);
    EXPECT_EQ(locale->CurrentLocale(), "en_US");
    EXPECT_EQ(locale->ConvertNumberToString(1234567), "1234567");

    // A new adapter is enough to look at the result, as it reads the same store that the
    // initializer filled.
    LocalizationAdapter adapter;
    EXPECT_TRUE(adapter.LocalizationHasBeenSet());
    EXPECT_EQ(adapter.Language(), "Simplified Chinese");
    EXPECT_EQ(adapter.Format("Coins", {Runtime::FormatArg(3)}), "3 \xE9\x87\x91\xE5\xB8\x81");
    // The test table has no Chinese text here, so start-up must also have filled the gap with
    // English.
    EXPECT_EQ(adapter.Get("Feather-Frenzy-Multiplier2"), "Triple");
    EXPECT_EQ(FormattingUtility::ConvertNumberToKiloFormat(1250000, *locale, adapter), "1.2\xE7\x99\xBE\xE4\xB8\x87");
}

TEST_F(LocalizationStartupTests, AMissingTableOrLoaderFaultsTheInitializer) {
    LocalizationInitializer initializer(std::make_shared<Locale>());
    // No table was written to the folder. The failure arrives in the returned task and is not
    // thrown by the call.
    auto missingTable = initializer.InitializeAsync();
    ASSERT_TRUE(missingTable.IsFaulted());
    try {
        // The task wraps its failure in an AggregateException, so the real cause has to be taken
        // out and thrown again to check its type.
        std::rethrow_exception(missingTable.Exception());
    } catch (const Runtime::AggregateException& error) {
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_THROW(std::rethrow_exception(error.InnerExceptions()[0]), Runtime::FileNotFoundException);
    }
    EXPECT_FALSE(LocalizationAdapter().LocalizationHasBeenSet());

    ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
    // The same initializer runs again, now without a loader in the locator, and must again fail
    // through the task.
    auto missingLoader = initializer.InitializeAsync();
    ASSERT_TRUE(missingLoader.IsFaulted());
    EXPECT_NE(missingLoader.Exception(), nullptr);
    EXPECT_THROW(LocalizationInitializer(nullptr), Runtime::ArgumentNullException);
}

TEST_F(LocalizationStartupTests, TheShippedTableShowsEveryTextInTheEditionsLanguage) {
    Engine::Resources::SetRoot("");  // the assets the client ships
    auto locale = std::make_shared<Locale>();
    ASSERT_TRUE(LocalizationInitializer(locale).InitializeAsync().IsCompletedSuccessfully());
    LocalizationAdapter adapter;
    ASSERT_EQ(adapter.Language(), "Simplified Chinese");

    const auto& columns = adapter.Dictionary().at(LocalizationStore::KeyRow);
    // Checked with ASSERT because the next line indexes the header and would read past its end if
    // there were too few columns.
    ASSERT_GT(columns.size(), MissingLocalizationPatcher::ENGLISH_LANGUAGE_INDEX);
    EXPECT_EQ(columns[MissingLocalizationPatcher::ENGLISH_LANGUAGE_INDEX], "English");
    const auto language = std::find(columns.begin(), columns.end(), "Simplified Chinese");
    ASSERT_NE(language, columns.end());
    const auto languageIndex = static_cast<size_t>(language - columns.begin());
    // Counted so that the test cannot pass on a nearly empty table, where the loop below would
    // check next to nothing.
    size_t texts = 0;
    for (const auto& [key, row] : adapter.Dictionary()) {
        // The header is stored as a row like the others, but its cells are column names and not
        // texts.
        if (key == LocalizationStore::KeyRow) continue;
        ++texts;
        SCOPED_TRACE(key);
        // Equal length also keeps the language index within the row, so it must be established
        // before the cells are read.
        ASSERT_EQ(row.size(), columns.size()) << "every row has a cell per column";
        EXPECT_FALSE(row[MissingLocalizationPatcher::ENGLISH_LANGUAGE_INDEX].empty());
        const std::string& text = row[languageIndex];
        EXPECT_FALSE(text.empty()) << "every text is written in the edition's language";
        EXPECT_EQ(adapter.Get(key), text);
        EXPECT_EQ(Engine::Widgets::Localization::Get(key), text) << "the widget toolkit's labels see the table";
        // Every text is a pattern the formatter reads (a bad one would log an error).
        adapter.Format(key, {Runtime::FormatArg(1), Runtime::FormatArg(2), Runtime::FormatArg(3)});
    }
    EXPECT_GT(texts, 100u);

    // Keys the shared code names itself.
    for (const char* key :
         {FormattingUtility::THOUSANDS_KEY, FormattingUtility::MILLIONS_KEY, MultiplierLocalization::DOUBLED,
          MultiplierLocalization::TRIPLED, MultiplierLocalization::QUADRUPLED, MultiplierLocalization::GENERIC}) {
        EXPECT_TRUE(adapter.Dictionary().contains(key)) << key;
    }
    // The result ends in M, so for this table the suffix in the Chinese column is M and not the
    // Chinese word used in the test table.
    EXPECT_EQ(FormattingUtility::ConvertNumberToKiloFormat(1250000, *locale, adapter), "1.2M");
}

TEST_F(LocalizationStartupTests, InstallerSharesTheLocaleAndGivesAnEarlyInitializer) {
    WriteTable(Table);
    Runtime::DI::ContainerBuilder builder;
    Wirework::LocalizationInstaller().Install(builder);
    auto scope = builder.Build();

    auto locale = scope->Resolve<Locale>();
    // One Locale serves both the class and its interface. The cast brings both pointers to the
    // same type for the comparison.
    EXPECT_EQ(std::static_pointer_cast<ILocale>(locale), scope->Resolve<ILocale>());
    // Each resolve gives a new adapter, which still shows the same texts because the data is in
    // the shared store.
    EXPECT_NE(scope->Resolve<ILocalizationAdapter>(), scope->Resolve<ILocalizationAdapter>());

    auto initializers = scope->ResolveAll<Bootstrap::IAsyncInitializable>();
    ASSERT_EQ(initializers.size(), 1u);
    EXPECT_TRUE(initializers[0]->InitializeAsync().IsCompletedSuccessfully());
    // The language set by the initializer is visible here because it was given the same shared
    // Locale.
    EXPECT_EQ(scope->Resolve<ILocale>()->GetLanguage(), Language::SimplifiedChinese);
    scope->Dispose();
}

TEST_F(LocalizationTests, EveryLanguagesCultureCanBeBuilt) {
    CalendarsFix().Initialize();
    EXPECT_TRUE(log.Entries().empty());
    // Walks the enum itself, so a language added without a culture makes this test fail.
    for (Language language : Runtime::EnumValues<Language>()) {
        EXPECT_FALSE(Locale::CultureOf(language).Name().empty()) << ToString(language);
    }
    // 12 lies outside the defined languages and must be refused rather than mapped to some default
    // culture.
    EXPECT_THROW(Locale::CultureOf(static_cast<Language>(12)), Runtime::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Brask::Tezra::Frameworks::Localization
