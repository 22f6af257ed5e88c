#include <string>

#include "runtime/json/JsonRecord.h"
#include "runtime/text/StringUtil.h"

namespace Runtime::Json::Detail {

namespace {

// Refuses nesting of arrays and objects beyond `maxDepth` while the parser
// reads, with its own view of the text (strings and comments included), so
// that no deeply nested input reaches the recursive parts of the mapping.
nlohmann::ordered_json::parser_callback_t DepthLimit(int32_t maxDepth) {
    return [maxDepth](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
        using Event = nlohmann::ordered_json::parse_event_t;
        // `depth` counts the containers around the one that starts.
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) {
            throw JsonException("The reader's MaxDepth of " + std::to_string(maxDepth) + " has been exceeded.", "");
        }
        return true;
    };
}

// The library's message without its "[json.exception...] " prefix.
std::string LibraryMessage(const std::exception& error) {
    std::string message = error.what();
    if (!message.empty() && message.front() == '[') {
        size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

}  // namespace

void ToJsonCore(nlohmann::ordered_json& out, const JsonSettings& settings, WriteFn write, const void* value) {
    JsonWriter writer(settings);
    write(writer, out, value);
}

void ReadIntoCore(const nlohmann::ordered_json& in, const JsonSettings& settings, ReadFn read, void* value) {
    if (in.is_null()) return;
    JsonReader reader(settings);
    read(reader, in, value);
}

std::string SerializeCore(const JsonSettings& settings, WriteFn write, const void* value) {
    nlohmann::ordered_json tree;
    ToJsonCore(tree, settings, write, value);
    std::string text;
    try {
        text = tree.dump(settings.Indented ? 2 : -1);
    } catch (const nlohmann::json::exception& error) {
        throw JsonException("The value cannot be written as JSON text: " + LibraryMessage(error), "");
    }
    if (settings.Indented && settings.NewLine != "\n") {
        // Strings escape their line breaks, so every raw one is layout.
        std::string spaced;
        spaced.reserve(text.size() + text.size() / 8);
        for (char c : text) {
            if (c == '\n') spaced += settings.NewLine;
            else spaced += c;
        }
        text = std::move(spaced);
    }
    return text;
}

void DeserializeCore(std::string_view text, const JsonSettings& settings, ReadFn read, void* value) {
    if (IsNullOrWhiteSpace(text)) return;
    nlohmann::ordered_json tree;
    try {
        tree = nlohmann::ordered_json::parse(text.begin(), text.end(), DepthLimit(settings.MaxDepth), true, true);
    } catch (const nlohmann::json::exception& error) {
        throw JsonException("Invalid JSON text: " + LibraryMessage(error), "");
    }
    ReadIntoCore(tree, settings, read, value);
}

}  // namespace Runtime::Json::Detail
