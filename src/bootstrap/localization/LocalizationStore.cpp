#include "bootstrap/localization/LocalizationStore.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "bootstrap/localization/CsvReader.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Frameworks::Localization {

namespace {

struct Store {
    std::string language;
    bool hasBeenSet = false;
    LocalizationDictionary dictionary;
    std::unordered_map<std::string, std::string> singleLanguage;
};

Store& State() {
    static Store s_store;
    return s_store;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The column of the current language, from the "KEY" entry.
std::optional<size_t> LanguageColumn(const Store& store) {
    auto names = store.dictionary.find(LocalizationStore::KeyRow);
    if (names == store.dictionary.end()) return std::nullopt;
    auto found = std::find(names->second.begin(), names->second.end(), store.language);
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
    constexpr size_t cap = MaxAlignmentPadding + 1;
    const size_t length = pattern.size();
    size_t total = 0;
    size_t pos = 0;
    while (pos < length) {
        if (pattern[pos] != '{') {
            ++pos;
            continue;
        }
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
            if (pos < length && pattern[pos] == '-') ++pos;
            size_t width = 0;
            while (pos < length && pattern[pos] >= '0' && pattern[pos] <= '9') {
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

const std::string& LocalizationStore::Language() { return State().language; }

void LocalizationStore::SetLanguage(std::string language) { State().language = std::move(language); }

bool LocalizationStore::LocalizationHasBeenSet() { return State().hasBeenSet; }

void LocalizationStore::SetLocalizationHasBeenSet(bool value) { State().hasBeenSet = value; }

LocalizationDictionary& LocalizationStore::Dictionary() { return State().dictionary; }

void LocalizationStore::SetDictionary(LocalizationDictionary dictionary) { State().dictionary = std::move(dictionary); }

bool LocalizationStore::LoadCsv(std::span<const uint8_t> bytes, bool merge) {
    CsvReader reader(AsText(bytes));
    std::vector<std::string> cells;
    if (!reader.ReadRow(cells) || cells.size() < 2 || cells[0] != KeyRow) return false;

    LocalizationDictionary loaded;
    do {
        if (cells.size() < 2) continue;
        std::string key = std::move(cells[0]);
        loaded[std::move(key)] =
            std::vector<std::string>(std::make_move_iterator(cells.begin() + 1), std::make_move_iterator(cells.end()));
    } while (reader.ReadRow(cells));

    Store& store = State();
    if (!merge) {
        store.dictionary = std::move(loaded);
    } else {
        for (auto& [key, texts] : loaded) store.dictionary[key] = std::move(texts);
    }
    return true;
}

void LocalizationStore::Set(const std::string& languageName, std::span<const uint8_t> bytes) {
    std::unordered_map<std::string, std::string> table;
    for (const std::string& line : Runtime::Split(AsText(bytes), '\n')) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key(Runtime::Trim(std::string_view(line).substr(0, equals)));
        if (key.empty()) continue;
        table[std::move(key)] = std::string(Runtime::Trim(std::string_view(line).substr(equals + 1)));
    }
    Store& store = State();
    store.singleLanguage = std::move(table);
    store.language = languageName;
}

std::string LocalizationStore::Get(const std::string& key, bool warnIfMissing) {
    const Store& store = State();
    if (auto column = LanguageColumn(store)) {
        auto entry = store.dictionary.find(key);
        if (entry != store.dictionary.end() && *column < entry->second.size()) return entry->second[*column];
    }
    if (auto single = store.singleLanguage.find(key); single != store.singleLanguage.end()) return single->second;
    if (warnIfMissing) {
        Engine::Debug::LogWarning("Localization key not found: '" + key + "' for language " + store.language);
    }
    return key;
}

std::string LocalizationStore::Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) {
    std::string pattern = Get(key, true);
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

void LocalizationStore::Reset() { State() = Store{}; }

}  // namespace Brask::Tezra::Frameworks::Localization
