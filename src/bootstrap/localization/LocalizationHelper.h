#pragma once
// Loading the shipped localisation table at start-up, overriding keys from
// downloaded tables, and small lookups that screens share.
//
// A downloaded table only ever supplies keys and texts: it replaces entries
// of the table, and its texts are formatted later through the checked
// formatter like any other.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationModifier.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Frameworks::Localization {

class ILocalizationAdapter;
class Locale;

class LocalizationHelper final : public ILocalizationModifier {
public:
    using Interfaces = std::tuple<ILocalizationModifier>;
    using Dependencies = std::tuple<std::shared_ptr<ILocalizationAdapter>>;

    static constexpr const char* LOCALIZATION_FILENAME = "Localization.csv";

    // ArgumentNullException for a null adapter.
    explicit LocalizationHelper(std::shared_ptr<ILocalizationAdapter> localizationAdapter);

    // Stores each row of the CSV bytes (its first row under "KEY", whatever
    // its first cell says) in the adapter's table, replacing or adding the
    // row's key. Rows of fewer than two cells are skipped, and a row that
    // cannot be stored is logged and skipped. False for empty bytes or a
    // first row of fewer than two cells, with nothing changed.
    bool OverrideKeysFromCSVInBytes(std::span<const uint8_t> bytes) override;

    // The empty text for an empty key; else the key's text through the
    // adapter in the service locator (InvalidOperationException without one).
    static std::string GetLocalizedBrandedString(const std::string& text);
    // The language's name with a space before each inner capital letter:
    // BrazilianPortuguese gives "Brazilian Portuguese", the column names of
    // the table.
    static std::string ConvertToLocalizationLanguageString(SupportedLanguage language);

    // Loads "Localization.csv" through the loader into the locator's adapter
    // under the locale's language. FileNotFoundException when the loader has
    // no such text.
    static void SetupLocalization(Locale& locale, Brask::Frameworks::Assets::IAssetLoader& assetLoader);
    // Once per process: a CSV table replaces the table, missing translations
    // take the English text, the language becomes `languageName` and the
    // table counts as set. Bytes that are no CSV table are given to the
    // adapter as a table of its current language and the table does not
    // count as set. Nothing happens for empty bytes or once the table is set.
    // InvalidOperationException when the locator has no adapter.
    static void PopulateDictionaryWithLocalizationData(std::span<const uint8_t> bytes, const std::string& languageName);

private:
    void ReplaceOrAddCsv(std::vector<std::string>& cells);

    std::shared_ptr<ILocalizationAdapter> m_localizationAdapter;
};

}  // namespace Brask::Tezra::Frameworks::Localization
