#include "engine/PlayerPrefs.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/SaveHealth.h"
#include "engine/detail/World.h"
#include "runtime/Check.h"
#include "runtime/File.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Engine {
namespace {

constexpr const char* kFileName = "PlayerPrefs.json";
// The last good copy beside the file: written before the file at every save, so it is never older.
constexpr const char* kLastGoodSuffix = ".last-good";
constexpr const char* kStrings = "strings";
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";

using Value = std::variant<std::string, int32_t, float>;

struct Store {
    bool loaded = false;
    bool dirty = false;
    // A save asked for inside the running engine loop, written at the end of the frame.
    bool saveRequested = false;
    // The load found the file or its copy but could read neither: the values stored were lost.
    bool lostToDamage = false;
    std::filesystem::path file;
    // Ordered so that the file is written in a stable order.
    std::map<std::string, Value, std::less<>> values;
};

Store& GetStore() {
    static Store store;
    return store;
}

std::filesystem::path CurrentFile() { return std::filesystem::path(Application::PersistentDataPath()) / kFileName; }

// JSON has no NaN or infinities; those travel as these texts.
nlohmann::json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as this float, so the file shows 0.1
    // rather than the double nearest to 0.1f.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
}

std::optional<float> FloatFromJson(const nlohmann::json& value) {
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::nanf("");
        if (text == "Infinity") return INFINITY;
        if (text == "-Infinity") return -INFINITY;
    }
    return std::nullopt;
}

// At most this many bytes of a key or a plain value go into a log line.
constexpr size_t kPlayerPrefsShownLength = 64;

// `text` cut to kPlayerPrefsShownLength bytes at a UTF-8 character's start, "..." marking the cut.
std::string PlayerPrefsShortened(std::string text) {
    if (text.size() <= kPlayerPrefsShownLength) return text;
    size_t end = kPlayerPrefsShownLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "...";
}

// A value for a log line, shortened: an array or an object by its size alone (never walked, for it
// may nest deeper than a walk's stack could follow), a plain value as its text.
std::string PlayerPrefsDescribed(const nlohmann::json& value) {
    if (value.is_array()) return "(an array of " + std::to_string(value.size()) + " items)";
    if (value.is_object()) return "(an object of " + std::to_string(value.size()) + " entries)";
    return PlayerPrefsShortened(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Reads the text of a preferences file into `values`; answers one error line per entry or section
// that could not be read and was dropped. Throws on a text that does not parse as a JSON object.
std::vector<std::string> PlayerPrefsParseInto(const std::string& text, const std::filesystem::path& file,
                                              std::map<std::string, Value, std::less<>>& values) {
    const nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) throw std::runtime_error("the file does not hold a JSON object");

    // Unreadable entries are dropped one by one, so one bad value does not
    // cost the others.
    std::vector<std::string> dropped;
    auto section = [&](const char* name, auto&& read) {
        const auto found = document.find(name);
        if (found == document.end()) return;
        if (!found->is_object()) {
            dropped.push_back(std::string("PlayerPrefs: section \"") + name + "\" of " + file.string() +
                              " is not an object; its entries are lost.");
            return;
        }
        for (const auto& [key, value] : found->items()) {
            std::optional<Value> read_value = read(value);
            if (read_value) {
                values.insert_or_assign(key, std::move(*read_value));
            } else {
                dropped.push_back("PlayerPrefs: entry \"" + PlayerPrefsShortened(key) + "\" of section \"" + name +
                                  "\" in " + file.string() + " has an unreadable value " + PlayerPrefsDescribed(value) +
                                  "; it is lost.");
            }
        }
    };
    section(kStrings, [](const nlohmann::json& value) -> std::optional<Value> {
        if (!value.is_string()) return std::nullopt;
        return Value(value.get<std::string>());
    });
    section(kInts, [](const nlohmann::json& value) -> std::optional<Value> {
        if (!value.is_number_integer()) return std::nullopt;
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
            return Value(static_cast<int32_t>(number));
        }
        const auto number = value.get<int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
        return Value(static_cast<int32_t>(number));
    });
    section(kFloats, [](const nlohmann::json& value) -> std::optional<Value> {
        const std::optional<float> number = FloatFromJson(value);
        if (!number) return std::nullopt;
        return Value(*number);
    });
    return dropped;
}

std::filesystem::path LastGoodOf(const std::filesystem::path& file) { return file.string() + kLastGoodSuffix; }

// A file that cannot be used goes to "<name>.unreadable-<n>" beside it (the first free n): a
// regular file is copied, anything else (a FIFO, a link to a device) is moved, for it cannot be
// read. The path it went to, or the empty text when it could not be kept.
std::string KeepAside(const std::filesystem::path& file) {
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(std::filesystem::status(file, error));
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = file.string() + ".unreadable-" + std::to_string(n);
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        try {
            if (regular) {
                Runtime::File::WriteAllBytes(aside, Runtime::File::ReadAllBytes(file.string()));
                return aside;
            }
            std::filesystem::rename(file, aside, error);
            return error ? std::string() : aside;
        } catch (const std::exception&) {
            return {};
        }
    }
    return {};
}

// One file of the pair as read once: whether it is there, its text or why it could not be read,
// its values when the text parses and the entries that were dropped.
struct PlayerPrefsFileRead {
    bool exists = false;
    std::optional<std::string> text;
    std::string error;
    std::optional<std::map<std::string, Value, std::less<>>> values;
    std::vector<std::string> dropped;
};

PlayerPrefsFileRead PlayerPrefsReadOnce(const std::filesystem::path& file) {
    PlayerPrefsFileRead read;
    read.exists = Runtime::File::Exists(file.string());
    if (!read.exists) return read;
    try {
        read.text = Runtime::File::ReadAllText(file.string());
        std::map<std::string, Value, std::less<>> values;
        read.dropped = PlayerPrefsParseInto(*read.text, file, values);
        read.values = std::move(values);
    } catch (const std::exception& error) {
        read.error = error.what();
    }
    return read;
}

// The values of the file used, with one error line per entry it dropped.
void PlayerPrefsUse(Store& store, PlayerPrefsFileRead& read) {
    for (const std::string& line : read.dropped) Debug::LogError(line);
    if (!read.dropped.empty()) store.dirty = true;
    if (read.values) store.values = std::move(*read.values);
}

// The file's values; when it cannot be read, or differs from its last good copy (which a save
// writes first, so a difference is damage or a save cut short after the copy), the copy's. The
// file that is not used is kept aside and one error says what was lost. Each file is read once.
void ReadWithLastGood(Store& store) {
    PlayerPrefsFileRead file = PlayerPrefsReadOnce(store.file);
    // A copy that does not read is no fallback; the next save replaces it.
    PlayerPrefsFileRead copy = PlayerPrefsReadOnce(LastGoodOf(store.file));
    const bool fileReads = !file.exists || file.values.has_value();
    const bool copyDiffers = copy.values && (!file.exists || file.text != copy.text);
    if (fileReads && !copyDiffers) {
        // Entries it dropped leave both files at the next save.
        PlayerPrefsUse(store, file);
        // A folder from before the copies were kept gets its copy at the next save.
        if (!copy.values && file.exists) store.dirty = true;
        // The file deleted beside a copy that does not read: nothing stored could be read.
        store.lostToDamage = !file.exists && copy.exists;
        return;
    }
    if (fileReads) {
        // A whole file other than its copy, or none: a save cut short between the two (or an edit
        // from outside). Nothing is damaged; the copy, never older, is used and written back.
        PlayerPrefsUse(store, copy);
        store.dirty = true;
        Debug::Log("PlayerPrefs: " + store.file.string() + (file.exists ? " differs from" : " is missing beside") +
                   " its last good copy; the copy is used.");
        return;
    }
    const std::string aside = KeepAside(store.file);
    const std::string& why = file.error;
    const std::string kept = aside.empty() ? "" : "; kept it as " + aside;
    if (copy.values) {
        PlayerPrefsUse(store, copy);
        // Written again from the copy at the next save.
        store.dirty = true;
        Debug::LogError("PlayerPrefs: could not use " + store.file.string() + " (" + why + kept +
                        "); its last good copy is used.");
        return;
    }
    store.lostToDamage = true;
    Debug::LogError("PlayerPrefs: could not read " + store.file.string() + " (" + why + kept +
                    "); starting without the preferences it holds.");
}

Store& Loaded() {
    Store& store = GetStore();
    if (store.loaded) return store;
    store.loaded = true;
    store.dirty = false;
    store.lostToDamage = false;
    store.values.clear();
    store.file = CurrentFile();
    ReadWithLastGood(store);
    return store;
}

std::string Serialise(const Store& store) {
    nlohmann::json strings = nlohmann::json::object();
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    for (const auto& [key, value] : store.values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            strings[key] = *text;
        } else if (const auto* number = std::get_if<int32_t>(&value)) {
            ints[key] = *number;
        } else {
            floats[key] = FloatToJson(std::get<float>(value));
        }
    }
    nlohmann::json document = nlohmann::json::object();
    document[kStrings] = std::move(strings);
    document[kInts] = std::move(ints);
    document[kFloats] = std::move(floats);
    try {
        return document.dump(1, '\t');
    } catch (const nlohmann::json::type_error&) {
        Debug::LogWarning("PlayerPrefs: a key or text is not valid UTF-8; its invalid bytes are saved as U+FFFD.");
        return document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    }
}

template <class T>
const T* Find(const std::string& key) {
    Store& store = Loaded();
    const auto found = store.values.find(key);
    if (found == store.values.end()) return nullptr;
    return std::get_if<T>(&found->second);
}

void Set(const std::string& key, Value value) {
    Store& store = Loaded();
    store.values.insert_or_assign(key, std::move(value));
    store.dirty = true;
}

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    TEZRA_CHECK_MAIN_THREAD();
    Set(key, Value(value));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    TEZRA_CHECK_MAIN_THREAD();
    const std::string* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    TEZRA_CHECK_MAIN_THREAD();
    Set(key, Value(value));
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    TEZRA_CHECK_MAIN_THREAD();
    const int32_t* value = Find<int32_t>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    TEZRA_CHECK_MAIN_THREAD();
    Set(key, Value(value));
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    TEZRA_CHECK_MAIN_THREAD();
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    TEZRA_CHECK_MAIN_THREAD();
    return Loaded().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    TEZRA_CHECK_MAIN_THREAD();
    Store& store = Loaded();
    if (store.values.erase(key) > 0) store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    TEZRA_CHECK_MAIN_THREAD();
    Store& store = Loaded();
    if (store.values.empty()) return;
    store.values.clear();
    store.dirty = true;
}

namespace {

bool PlayerPrefsWriteStore(Store& store) {
    store.saveRequested = false;
    if (!store.dirty) return true;
    try {
        Runtime::File::CreateDirectory(store.file.parent_path().string());
        const std::string text = Serialise(store);
        // The copy first: a save cut short between the two leaves a copy as new as the file would
        // be. The copy carries no check of its own and wins wherever it differs from the file, so it
        // is the one flushed before it replaces the old: after a power cut it is whole, and never
        // older than the file, whose name is replaced after it in the same folder. The file needs
        // no flush of its own: torn or emptied by a power cut, it differs from the copy and gives
        // way to it. One flush a save, as before.
        Runtime::File::WriteAllText(LastGoodOf(store.file).string(), text, Runtime::File::Sync::Whole);
        Runtime::File::WriteAllText(store.file.string(), text, Runtime::File::Sync::Unflushed);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("PlayerPrefs: could not save (") + error.what() +
                        "); the changes stay in memory only.");
        SaveHealth::Failed(kFileName, error.what());
        return false;
    }
    SaveHealth::Saved(kFileName);
    store.dirty = false;
    return true;
}

}  // namespace

bool PlayerPrefs::Save() {
    TEZRA_CHECK_MAIN_THREAD();
    Store& store = Loaded();
    if (!store.dirty) return true;
    // Inside the running engine loop every save of a frame is one write, at the frame's end.
    if (const Detail::World* world = Detail::World::Current(); world != nullptr && world->IsRunning()) {
        store.saveRequested = true;
        return true;
    }
    return PlayerPrefsWriteStore(store);
}

bool PlayerPrefs::SaveNow() {
    TEZRA_CHECK_MAIN_THREAD();
    Store& store = Loaded();
    if (!store.dirty) return true;
    return PlayerPrefsWriteStore(store);
}

void PlayerPrefs::WriteRequestedSave() {
    TEZRA_CHECK_MAIN_THREAD();
    Store& store = GetStore();
    if (store.loaded && store.saveRequested) PlayerPrefsWriteStore(store);
}

void PlayerPrefs::Unload() {
    TEZRA_CHECK_MAIN_THREAD();
    Store& store = GetStore();
    // A save asked for is not an unsaved change.
    if (store.loaded && store.saveRequested) PlayerPrefsWriteStore(store);
    store.saveRequested = false;
    store.loaded = false;
    store.dirty = false;
    store.lostToDamage = false;
    store.values.clear();
    store.file.clear();
}

bool PlayerPrefs::LostToDamage() {
    TEZRA_CHECK_MAIN_THREAD();
    return Loaded().lostToDamage;
}

std::string PlayerPrefs::FilePath() {
    const Store& store = GetStore();
    return store.loaded ? store.file.string() : CurrentFile().string();
}

}  // namespace Engine
