/*
 * Forwards each call to LocalizationStore and holds no texts or settings of its own. Callers can
 * thus depend on the interface alone, while a language or table set through one adapter is seen
 * through any other.
 */
#include "bootstrap/localization/LocalizationAdapter.h"

#include <utility>

#include "bootstrap/localization/LocalizationStore.h"

namespace Brask::Tezra::Frameworks::Localization {

std::string LocalizationAdapter::Language() { return LocalizationStore::Language(); }

void LocalizationAdapter::SetLanguage(std::string language) { LocalizationStore::SetLanguage(std::move(language)); }

bool LocalizationAdapter::LocalizationHasBeenSet() { return LocalizationStore::LocalizationHasBeenSet(); }

void LocalizationAdapter::SetLocalizationHasBeenSet(bool value) { LocalizationStore::SetLocalizationHasBeenSet(value); }

// Hands out a reference, not a copy, so what a caller changes in it changes the table that others
// read.
LocalizationDictionary& LocalizationAdapter::Dictionary() { return LocalizationStore::Dictionary(); }

void LocalizationAdapter::SetDictionary(LocalizationDictionary dictionary) {
    LocalizationStore::SetDictionary(std::move(dictionary));
}

// The second argument is fixed here; callers of the interface cannot choose it.
std::string LocalizationAdapter::Get(const std::string& key) { return LocalizationStore::Get(key, true); }

// Replaces the interface's default, which looks only in Dictionary(), so that the store itself
// decides which keys count as present.
bool LocalizationAdapter::HasKey(const std::string& key) { return LocalizationStore::HasKey(key); }

void LocalizationAdapter::Set(const std::string& languageName, std::span<const uint8_t> bytes) {
    LocalizationStore::Set(languageName, bytes);
}

std::string LocalizationAdapter::Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) {
    return LocalizationStore::Format(key, arguments);
}

bool LocalizationAdapter::LoadCsv(std::span<const uint8_t> bytes, bool merge) {
    return LocalizationStore::LoadCsv(bytes, merge);
}

}  // namespace Brask::Tezra::Frameworks::Localization
