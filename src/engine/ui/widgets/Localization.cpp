/*
 * Keeps one process-wide store of texts and answers lookups from it. A lookup tries the table
 * first, in the column the current language has in the "KEY" row, then the single-language map if
 * that map belongs to the current language, and otherwise gives back the key. The language setter
 * and the loaders end in Changed(), so subscribers such as Localize read their texts again; edits
 * through MutableDictionary() raise nothing.
 */
#include "engine/ui/widgets/Localization.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/ui/widgets/CsvReader.h"

namespace Engine::Widgets {

namespace {

// The single map counts only while singleLanguage equals language, so its texts never show under
// another language. Rows in the dictionary hold texts without their key.
struct LocalizationStore {
    Localization::Dictionary dictionary;
    std::string language;
    std::string singleLanguage;
    std::unordered_map<std::string, std::string> single;
    // The loaders leave this flag alone; whoever fills the store has to set it.
    bool hasBeenSet = false;
    Runtime::Event<> changed;
};

// Built at the first call, so code that runs during static initialisation can already use it.
LocalizationStore& TheStore() {
    static LocalizationStore store;
    return store;
}

// The column of the current language, from the "KEY" row; -1 without one.
int32_t Column(const LocalizationStore& store) {
    // The index fits the rows directly because LoadCsv cuts the key cell from the header and the
    // rows alike: with "KEY,English,French", French is column 1 and its text is element 1 of a
    // row.
    auto header = store.dictionary.find("KEY");
    if (header == store.dictionary.end()) return -1;
    const std::vector<std::string>& names = header->second;
    auto found = std::find(names.begin(), names.end(), store.language);
    return found != names.end() ? static_cast<int32_t>(found - names.begin()) : -1;
}

// Carriage returns count as blanks, so lines ending in "\r\n" come out clean after Set has split
// them at '\n'.
std::string LocalizationTrim(std::string text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    return text.substr(start);
}

}  // namespace

const std::string& Localization::Language() { return TheStore().language; }

void Localization::SetLanguage(std::string language) {
    LocalizationStore& store = TheStore();
    // Selecting the current language again raises no event, which spares the subscribers a useless
    // lookup.
    if (language == store.language) return;
    store.language = std::move(language);
    Changed();
}

std::vector<std::string> Localization::KnownLanguages() {
    LocalizationStore& store = TheStore();
    auto header = store.dictionary.find("KEY");
    return header != store.dictionary.end() ? header->second : std::vector<std::string>();
}

bool Localization::LocalizationHasBeenSet() noexcept { return TheStore().hasBeenSet; }

void Localization::SetLocalizationHasBeenSet(bool set) noexcept { TheStore().hasBeenSet = set; }

const Localization::Dictionary& Localization::GetDictionary() { return TheStore().dictionary; }

Localization::Dictionary& Localization::MutableDictionary() { return TheStore().dictionary; }

void Localization::SetDictionary(Dictionary dictionary) {
    LocalizationStore& store = TheStore();
    store.dictionary = std::move(dictionary);
    Changed();
}

bool Localization::LoadCsv(const std::string& text, bool merge) {
    CsvReader reader(text);
    std::optional<std::vector<std::string>> header = reader.ReadRow();
    // Checked before the store is touched, so a refused text leaves the old table in place.
    if (!header || header->empty() || (*header)[0] != "KEY") return false;
    Dictionary rows;
    rows.emplace("KEY", std::vector<std::string>(header->begin() + 1, header->end()));
    while (std::optional<std::vector<std::string>> row = reader.ReadRow()) {
        // A row needs a key and at least one text. Rows shorter than the header are kept; the
        // lookups check the row's size before they index it.
        if (row->size() < 2 || (*row)[0].empty()) continue;
        rows[(*row)[0]] = std::vector<std::string>(row->begin() + 1, row->end());
    }
    LocalizationStore& store = TheStore();
    if (merge) {
        // The "KEY" row is among the merged rows, while keys missing from the new text keep their
        // cells as they were. The new text must therefore list the same languages in the same
        // order as the table.
        for (auto& [key, texts] : rows) store.dictionary[key] = std::move(texts);
    } else {
        store.dictionary = std::move(rows);
    }
    Changed();
    return true;
}

bool Localization::LoadCsv(const std::vector<uint8_t>& bytes, bool merge) {
    return LoadCsv(std::string(bytes.begin(), bytes.end()), merge);
}

// Replaces the whole single-language map and leaves the table alone. It raises the change event
// even when the language stays the same, since the texts may differ.
void Localization::Set(std::string languageName, const std::string& text) {
    LocalizationStore& store = TheStore();
    store.single.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A last line without a line break moves start to the end of the text, which ends the
        // loop.
        start = end == std::string::npos ? text.size() : end + 1;
        line = LocalizationTrim(std::move(line));
        if (line.empty() || line.starts_with("//")) continue;
        // The first '=' splits the line, so a value may contain more of them: "a = b=c" gives the
        // key "a" and the value "b=c".
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = LocalizationTrim(line.substr(0, equals));
        std::string raw = LocalizationTrim(line.substr(equals + 1));
        std::string value;
        value.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            // A backslash followed by 'n' becomes one line break; a backslash before another
            // character, or at the end, is kept.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value.push_back('\n');
                ++i;
            } else {
                value.push_back(raw[i]);
            }
        }
        // When a key occurs twice, the later line wins.
        if (!key.empty()) store.single[key] = value;
    }
    // Copied before the next line moves the name away; the two must be equal for the map to be
    // used.
    store.singleLanguage = languageName;
    store.language = std::move(languageName);
    Changed();
}

void Localization::Set(std::string languageName, const std::vector<uint8_t>& bytes) {
    Set(std::move(languageName), std::string(bytes.begin(), bytes.end()));
}

// Follows the same order as Get. An empty cell counts as existing, and Get then returns the empty
// text rather than the key.
bool Localization::Exists(const std::string& key) {
    LocalizationStore& store = TheStore();
    if (const int32_t column = Column(store); column >= 0) {
        auto found = store.dictionary.find(key);
        if (found != store.dictionary.end() && static_cast<size_t>(column) < found->second.size()) return true;
    }
    return store.singleLanguage == store.language && store.single.contains(key);
}

std::string Localization::Get(const std::string& key, bool warnIfMissing) {
    LocalizationStore& store = TheStore();
    if (const int32_t column = Column(store); column >= 0) {
        auto found = store.dictionary.find(key);
        if (found != store.dictionary.end() && static_cast<size_t>(column) < found->second.size()) {
            return found->second[static_cast<size_t>(column)];
        }
    }
    if (store.singleLanguage == store.language) {
        auto found = store.single.find(key);
        if (found != store.single.end()) return found->second;
    }
    // An empty key is returned without a warning.
    if (warnIfMissing && !key.empty()) {
        Debug::LogWarning("Localization key not found: '" + key + "' for language " + store.language);
    }
    return key;
}

Runtime::EventSource<>& Localization::LocalizationChanged() { return TheStore().changed; }

void Localization::Changed() { TheStore().changed.Raise(); }

}  // namespace Engine::Widgets
