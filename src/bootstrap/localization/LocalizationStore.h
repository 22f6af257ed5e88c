#pragma once
// The one localisation store of the process: a table from key to texts, one
// per column, the current language's column name, and the flag that the table
// has been set, all held by the widget toolkit's store (engine/ui/widgets/
// Localization.h), so labels that look texts up there show the same ones. The entry "KEY" holds the column
// names; a key's text is the one in the column whose name is the current
// language, looked up anew on every read so that replacing "KEY" takes effect
// at once. Beside the table the store may hold one single-language table
// (Set), consulted for keys the table does not answer.
//
// Texts may come from downloaded tables and are composite-format patterns:
// Format only ever formats them through the runtime's checked formatter, and
// a pattern that does not format, or whose alignments would pad by more than
// a screen could show, gives its raw text and an error line.
//
// Main thread only; nothing is locked.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bootstrap/localization/LocalizationDictionary.h"

namespace Runtime {
class FormatArg;
}

namespace Brask::Tezra::Frameworks::Localization {

class LocalizationStore {
public:
    LocalizationStore() = delete;

    static constexpr const char* KeyRow = "KEY";

    static const std::string& Language();
    static void SetLanguage(std::string language);
    static bool LocalizationHasBeenSet();
    static void SetLocalizationHasBeenSet(bool value);

    // The table itself; callers may change it in place.
    static LocalizationDictionary& Dictionary();
    static void SetDictionary(LocalizationDictionary dictionary);

    // Reads a CSV table whose first row starts with "KEY" and names at least
    // one column. Without merge the table is replaced; with merge each row
    // replaces or adds its key's entry. Rows of fewer than two cells are
    // skipped. False, with nothing changed, when the bytes are no such table.
    static bool LoadCsv(std::span<const uint8_t> bytes, bool merge);
    // Replaces the single-language table with the "key = value" lines of the
    // bytes (lines without '=' are skipped, both sides trimmed) and makes
    // `languageName` the current language.
    static void Set(const std::string& languageName, std::span<const uint8_t> bytes);

    // The key's text in the current language. A key neither table answers
    // gives the key itself, with a warning logged when warnIfMissing.
    static std::string Get(const std::string& key, bool warnIfMissing);
    // Whether either table answers the key in the current language.
    static bool HasKey(const std::string& key);
    // The key's text formatted with the arguments in the current culture; the
    // raw text, with one error logged, for a pattern that is malformed, asks
    // for a missing argument, or pads by more than 1024 characters in all.
    static std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments);

    // Empties the store: for a host that runs several sessions in one
    // process, tests among them.
    static void Reset();
};

}  // namespace Brask::Tezra::Frameworks::Localization
