/*
 * Puts CSV tables into the localisation table and reads single texts back. The start-up path is
 * static: SetupLocalization turns the locale's language into a column name, loads the shipped file
 * and passes its bytes to PopulateDictionaryWithLocalizationData. That path and
 * GetLocalizedBrandedString find their adapter in the service locator, while the override path
 * writes through the adapter given to the constructor. Overrides touch neither the current
 * language nor the flag that the table is set.
 */
#include "bootstrap/localization/LocalizationHelper.h"

#include <cctype>
#include <exception>
#include <iterator>
#include <string_view>
#include <utility>

#include "bootstrap/localization/CsvReader.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/Locale.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/localization/MissingLocalizationPatcher.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Frameworks::Localization {

namespace {

std::shared_ptr<ILocalizationAdapter> LocatedAdapter() {
    auto adapter = ::ServiceLocator<ILocalizationAdapter>::Service();
    if (!adapter) throw Runtime::InvalidOperationException("No ILocalizationAdapter is registered.");
    return adapter;
}

}  // namespace

LocalizationHelper::LocalizationHelper(std::shared_ptr<ILocalizationAdapter> localizationAdapter)
    : m_localizationAdapter(std::move(localizationAdapter)) {
    if (!m_localizationAdapter) throw Runtime::ArgumentNullException("localizationAdapter");
}

bool LocalizationHelper::OverrideKeysFromCSVInBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    CsvReader reader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::vector<std::string> cells;
    if (!reader.ReadRow(cells) || cells.size() < 2) return false;
    // The column names must land under the key that language lookups search for, so the first cell
    // is overwritten before the row is stored like any other.
    cells[0] = LocalizationStore::KeyRow;
    do {
        ReplaceOrAddCsv(cells);
    } while (reader.ReadRow(cells));
    return true;
}

void LocalizationHelper::ReplaceOrAddCsv(std::vector<std::string>& cells) {
    if (cells.size() < 2) return;
    try {
        // Only the cells after the first are moved out, so cells[0] is still intact for the error
        // line below. The vector is built before the key is looked up, so a failure while building
        // it leaves no empty entry. A repeated key keeps its last row.
        m_localizationAdapter->Dictionary()[cells[0]] =
            std::vector<std::string>(std::make_move_iterator(cells.begin() + 1), std::make_move_iterator(cells.end()));
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Unable to add '" + cells[0] + "' to the Localization dictionary.\n" + error.what());
    }
}

std::string LocalizationHelper::GetLocalizedBrandedString(const std::string& text) {
    if (text.empty()) return std::string();
    return LocatedAdapter()->Get(text);
}

std::string LocalizationHelper::ConvertToLocalizationLanguageString(SupportedLanguage language) {
    const std::string name = ToString(language);
    std::string result;
    result.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto c = static_cast<unsigned char>(name[i]);
        const auto previous = i > 0 ? static_cast<unsigned char>(name[i - 1]) : '\0';
        // An upper-case letter that follows a word character is inside a word.
        if (i > 0 && std::isupper(c) && (std::isalnum(previous) || previous == '_')) result += ' ';
        result += name[i];
    }
    return result;
}

void LocalizationHelper::SetupLocalization(Locale& locale, Brask::Frameworks::Assets::IAssetLoader& assetLoader) {
    const std::string languageName = ConvertToLocalizationLanguageString(locale.GetLanguage());
    auto table = assetLoader.Load<Brask::Frameworks::Assets::TextAsset>(LOCALIZATION_FILENAME);
    if (!table) {
        throw Runtime::FileNotFoundException(std::string("The localisation table '") + LOCALIZATION_FILENAME +
                                             "' is missing.");
    }
    PopulateDictionaryWithLocalizationData(table->Bytes(), languageName);
}

void LocalizationHelper::PopulateDictionaryWithLocalizationData(std::span<const uint8_t> bytes,
                                                                const std::string& languageName) {
    auto adapter = LocatedAdapter();
    // The adapter is fetched first, so a missing one throws even for empty bytes.
    if (bytes.empty() || adapter->LocalizationHasBeenSet()) return;
    if (!adapter->LoadCsv(bytes, false)) {
        // The requested languageName is not used here, and the flag stays false, so a later call
        // may still load a real table.
        adapter->Set(adapter->Language(), bytes);
        return;
    }
    MissingLocalizationPatcher::Patch(adapter->Dictionary());
    adapter->SetLanguage(languageName);
    // Set last: if loading or patching throws, the flag stays false and the next call starts over.
    adapter->SetLocalizationHasBeenSet(true);
}

}  // namespace Brask::Tezra::Frameworks::Localization
