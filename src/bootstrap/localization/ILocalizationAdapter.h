#pragma once
// The localised texts of the client, by key. Every screen reads its texts
// through this. Texts are composite-format patterns ("{0} coins"): Format
// fills them with the runtime's checked formatter, and a pattern that does
// not format gives its raw text with an error logged.
//
// Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bootstrap/localization/LocalizationDictionary.h"

namespace Runtime {
class FormatArg;
}

namespace Brask::Tezra::Frameworks::Localization {

class ILocalizationAdapter {
public:
    virtual ~ILocalizationAdapter() = default;

    // The column name of the current language ("Simplified Chinese").
    virtual std::string Language() = 0;
    virtual void SetLanguage(std::string language) = 0;
    virtual bool LocalizationHasBeenSet() = 0;
    virtual void SetLocalizationHasBeenSet(bool value) = 0;
    // The whole table: key to one text per column after the key column. The
    // entry "KEY" holds the column names.
    virtual LocalizationDictionary& Dictionary() = 0;
    virtual void SetDictionary(LocalizationDictionary dictionary) = 0;
    virtual std::string Get(const std::string& key) = 0;
    // Whether a table holds `key` (Get would answer without a warning). This default reads only
    // Dictionary().
    virtual bool HasKey(const std::string& key) { return Dictionary().contains(key); }
    // A table of one language ("key = value" lines) under `languageName`.
    virtual void Set(const std::string& languageName, std::span<const uint8_t> bytes) = 0;
    virtual std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) = 0;
    // Reads a CSV table; false when the bytes are none.
    virtual bool LoadCsv(std::span<const uint8_t> bytes, bool merge) = 0;
};

}  // namespace Brask::Tezra::Frameworks::Localization
