#pragma once
// Localization: the widget toolkit's one store of localised texts, shared by
// the whole process.
//
// The table maps a key to one text per column; the row under the key "KEY"
// names the columns (languages). The current language picks its column by
// name, found anew on every lookup. Beside the table a single-language store (key = value lines, loaded
// with Set) can serve a language the table has no column for; the table is
// asked first.
//
// A key that has no text in the current language is answered by the key
// itself, with a warning logged when asked to warn; so a missing key shows as
// written.
//
// LocalizationChanged is raised when the language or the texts change, so
// that localised labels can look their texts up again.
//
// Threads: main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Event.h"
#include "runtime/text/Format.h"

namespace Engine::Widgets {

class Localization {
public:
    using Dictionary = std::unordered_map<std::string, std::vector<std::string>>;

    static const std::string& Language();
    // Selects the column of that name (nothing is found while there is none)
    // and raises LocalizationChanged when the language changed.
    static void SetLanguage(std::string language);
    // The column names of the table ("KEY" row), empty without one.
    static std::vector<std::string> KnownLanguages();

    // A flag for whoever fills the store, so it is filled once.
    static bool LocalizationHasBeenSet() noexcept;
    static void SetLocalizationHasBeenSet(bool set) noexcept;

    static const Dictionary& GetDictionary();
    // The table itself, for a loader that changes it in place; the next
    // lookup sees the change (it raises no LocalizationChanged).
    static Dictionary& MutableDictionary();
    static void SetDictionary(Dictionary dictionary);

    // Reads a table from CSV (see CsvReader): the first row, whose first cell
    // must be "KEY", names the columns. With `merge` the rows go into the
    // table (replacing rows of the same key) and a new "KEY" row replaces the
    // old one; without it they replace the table. False, and nothing changed,
    // when the text is empty or its first cell is not "KEY".
    static bool LoadCsv(const std::string& text, bool merge = false);
    static bool LoadCsv(const std::vector<uint8_t>& bytes, bool merge = false);
    // Loads a single-language store of "key = value" lines ("\\n" in a value
    // is a line break; lines starting with "//" are comments) and makes that
    // language current.
    static void Set(std::string languageName, const std::string& text);
    static void Set(std::string languageName, const std::vector<uint8_t>& bytes);

    static bool Exists(const std::string& key);
    // See the header comment.
    static std::string Get(const std::string& key, bool warnIfMissing = true);
    // The text of the key used as a composite format with the arguments.
    template <class... Args>
    static std::string Format(const std::string& key, const Args&... args) {
        return Runtime::Format(Get(key), args...);
    }

    static Runtime::EventSource<>& LocalizationChanged();

private:
    static void Changed();
};

}  // namespace Engine::Widgets
