/*
 * Answers text lookups from two sources: the widget toolkit's table with many language columns,
 * then a single-language table kept here. LoadCsv fills the first and Set the second, and both
 * parse into a local table before replacing or merging anything. Get and HasKey find the current
 * language's column on each call and fall back to the second table when the first has no such
 * column, key or cell. Format builds on Get and checks the alignment widths before it lets the
 * formatter run.
 */
#include "bootstrap/localization/LocalizationStore.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "bootstrap/localization/CsvReader.h"
#include "engine/Debug.h"
#include "engine/ui/widgets/Localization.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Frameworks::Localization {

namespace {

using Widgets = Engine::Widgets::Localization;

// The table, the language and the flag are the widget toolkit's, so its labels
// and this store show the same texts; only the single-language table is kept here.
std::unordered_map<std::string, std::string>& SingleLanguage() {
    static std::unordered_map<std::string, std::string> s_table;
    return s_table;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The column of the current language, from the "KEY" entry.
std::optional<size_t> LanguageColumn() {
    const LocalizationDictionary& dictionary = Widgets::GetDictionary();
    auto names = dictionary.find(LocalizationStore::KeyRow);
    if (names == dictionary.end()) return std::nullopt;
    // The names and each key's texts both start after the key column, so the index fits both: with
    // names {"English", "German"} and language "German" the result is 1, and a key's text is its
    // element 1. If a name occurs twice, the first column wins.
    auto found = std::find(names->second.begin(), names->second.end(), Widgets::Language());
    if (found == names->second.end()) return std::nullopt;
    return static_cast<size_t>(found - names->second.begin());
}

// Padding that alignments of one pattern may add, in UTF-16 units. Far more
// than a screen shows; without it a downloaded "{0,9999999}" repeated a few
// hundred times would build gigabytes of spaces.
constexpr size_t MaxAlignmentPadding = 1024;

// The sum of the alignment widths of the pattern's items, saturating just
// above MaxAlignmentPadding. Follows the formatter's item grammar only far
// enough to find the widths; the formatter still judges the pattern.
size_t AlignmentPadding(std::string_view pattern) {
    // One above the limit is enough to tell "too much" from "just allowed", and stopping there
    // keeps the sums from overflowing however many digits or items the pattern has.
    constexpr size_t cap = MaxAlignmentPadding + 1;
    const size_t length = pattern.size();
    size_t total = 0;
    size_t pos = 0;
    while (pos < length) {
        if (pattern[pos] != '{') {
            ++pos;
            continue;
        }
        // A doubled brace is a literal one and opens no item, so "{{0,500}" adds nothing.
        if (pos + 1 < length && pattern[pos + 1] == '{') {
            pos += 2;
            continue;
        }
        ++pos;
        while (pos < length && pattern[pos] >= '0' && pattern[pos] <= '9') ++pos;
        while (pos < length && pattern[pos] == ' ') ++pos;
        if (pos < length && pattern[pos] == ',') {
            ++pos;
            while (pos < length && pattern[pos] == ' ') ++pos;
            // Left alignment pads as much as right alignment, so the sign is dropped: "{0,10}
            // {1,-20}" counts as 30.
            if (pos < length && pattern[pos] == '-') ++pos;
            size_t width = 0;
            while (pos < length && pattern[pos] >= '0' && pattern[pos] <= '9') {
                // For 9999999 the width goes 9, 99, 999 and then stays at 1025.
                width = std::min(width * 10 + static_cast<size_t>(pattern[pos++] - '0'), cap);
            }
            total = std::min(total + width, cap);
        }
        // The item's format part, if any, ends at the first '}'.
        while (pos < length && pattern[pos] != '}') ++pos;
    }
    return total;
}

}  // namespace

const std::string& LocalizationStore::Language() { return Widgets::Language(); }

void LocalizationStore::SetLanguage(std::string language) { Widgets::SetLanguage(std::move(language)); }

bool LocalizationStore::LocalizationHasBeenSet() { return Widgets::LocalizationHasBeenSet(); }

void LocalizationStore::SetLocalizationHasBeenSet(bool value) { Widgets::SetLocalizationHasBeenSet(value); }

LocalizationDictionary& LocalizationStore::Dictionary() { return Widgets::MutableDictionary(); }

void LocalizationStore::SetDictionary(LocalizationDictionary dictionary) {
    Widgets::SetDictionary(std::move(dictionary));
}

bool LocalizationStore::LoadCsv(std::span<const uint8_t> bytes, bool merge) {
    CsvReader reader(AsText(bytes));
    std::vector<std::string> cells;
    if (!reader.ReadRow(cells) || cells.size() < 2 || cells[0] != KeyRow) return false;

    // Collected aside, so an exception while reading rows leaves the current table as it was. A
    // key that occurs twice keeps its last row.
    LocalizationDictionary loaded;
    do {
        // In a do-while loop, continue still evaluates the condition, so the next row is read.
        if (cells.size() < 2) continue;
        std::string key = std::move(cells[0]);
        loaded[std::move(key)] =
            std::vector<std::string>(std::make_move_iterator(cells.begin() + 1), std::make_move_iterator(cells.end()));
    } while (reader.ReadRow(cells));

    if (!merge) {
        Widgets::SetDictionary(std::move(loaded));
    } else {
        LocalizationDictionary& dictionary = Widgets::MutableDictionary();
        // The whole entry is replaced, not single columns: a shorter row drops the texts the old
        // entry had in further columns.
        for (auto& [key, texts] : loaded) dictionary[key] = std::move(texts);
    }
    return true;
}

void LocalizationStore::Set(const std::string& languageName, std::span<const uint8_t> bytes) {
    std::unordered_map<std::string, std::string> table;
    for (const std::string& line : Runtime::Split(AsText(bytes), '\n')) {
        // Only the first '=' separates, so "a = b=c" stores "b=c" under "a". An empty value is
        // kept and counts as an answer; an empty key is skipped.
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key(Runtime::Trim(std::string_view(line).substr(0, equals)));
        if (key.empty()) continue;
        table[std::move(key)] = std::string(Runtime::Trim(std::string_view(line).substr(equals + 1)));
    }
    SingleLanguage() = std::move(table);
    Widgets::SetLanguage(languageName);
}

bool LocalizationStore::HasKey(const std::string& key) {
    if (auto column = LanguageColumn()) {
        const LocalizationDictionary& dictionary = Widgets::GetDictionary();
        auto entry = dictionary.find(key);
        // A row may be shorter than the row of names, so the column is checked against each
        // entry's own size. Get makes the same check, and the two must agree on what counts as
        // answered.
        if (entry != dictionary.end() && *column < entry->second.size()) return true;
    }
    return SingleLanguage().contains(key);
}

std::string LocalizationStore::Get(const std::string& key, bool warnIfMissing) {
    if (auto column = LanguageColumn()) {
        const LocalizationDictionary& dictionary = Widgets::GetDictionary();
        auto entry = dictionary.find(key);
        // An empty cell is an answer too: it is returned as it is, with neither the fallback nor a
        // warning.
        if (entry != dictionary.end() && *column < entry->second.size()) return entry->second[*column];
    }
    const auto& single = SingleLanguage();
    if (auto found = single.find(key); found != single.end()) return found->second;
    if (warnIfMissing) {
        Engine::Debug::LogWarning("Localization key not found: '" + key + "' for language " + Widgets::Language());
    }
    return key;
}

std::string LocalizationStore::Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) {
    // For an unknown key the pattern is the key itself, which then goes through the same check and
    // formatting.
    std::string pattern = Get(key, true);
    // A total of exactly 1024 still formats; 1025 gives the raw text.
    if (AlignmentPadding(pattern) > MaxAlignmentPadding) {
        Engine::Debug::LogError("[Localization] The text of '" + key +
                                "' is no format pattern: its alignments pad by more than " +
                                std::to_string(MaxAlignmentPadding) + " characters.");
        return pattern;
    }
    try {
        return Runtime::FormatList(pattern, arguments);
    } catch (const Runtime::FormatException& error) {
        Engine::Debug::LogError("[Localization] The text of '" + key + "' is no format pattern: " + error.Message());
        return pattern;
    }
}

// The single-language table has to be cleared separately, since the widget toolkit does not hold
// it.
void LocalizationStore::Reset() {
    Widgets::SetDictionary({});
    Widgets::SetLanguage(std::string());
    Widgets::SetLocalizationHasBeenSet(false);
    SingleLanguage().clear();
}

}  // namespace Brask::Tezra::Frameworks::Localization
