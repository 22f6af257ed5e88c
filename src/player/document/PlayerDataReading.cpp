// The reading half of the player document: the type of every section and the sections read from
// the document's text. Reading instantiates the conversion of every section type, kept apart from
// the writing half (PlayerData.cpp) so that each unit builds in a reasonable time.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/document/ObjectConvert.h"
#include "player/document/PlayerData.h"

using Brask::Tezra::Commons::Persistence::ConflictHandlingData;
using Brask::Tezra::Player::ObjectMap;
namespace Convert = Brask::Tezra::Player::DictionaryExtensions;

namespace {

// A JSON text as a tree; the runtime's reader bounds the nesting of outside
// text and raises JsonException for malformed text.
ObjectMap PlayerDataReadingParseTree(std::string_view text) {
    return Runtime::Json::Deserialize<Runtime::Json::JsonValue>(text).Get();
}

struct PlayerDataReadingKeyCollector {
    std::vector<std::pair<std::string, PlayerData::SectionType>>& keys;
    template <class T>
    void operator()(const char* name, const std::shared_ptr<T>&) {
        keys.emplace_back(PlayerData::GetKeyForProperty(name), PlayerData::SectionType{typeid(T), &ReadSection<T>});
    }
    template <class T>
    static std::shared_ptr<ConflictHandlingData> ReadSection(const ObjectMap& map) {
        return Convert::ToObject<T>(map);
    }
};

}  // namespace

const std::vector<std::pair<std::string, PlayerData::SectionType>>& PlayerData::GetAllKeys() {
    static const std::vector<std::pair<std::string, SectionType>> keys = [] {
        std::vector<std::pair<std::string, SectionType>> made;
        PlayerDataReadingKeyCollector collector{made};
        PlayerData probe;
        Sections(collector, probe);
        return made;
    }();
    return keys;
}

std::map<std::string, std::shared_ptr<ConflictHandlingData>> PlayerData::ReadSections(std::string_view combinedJson) {
    const ObjectMap texts = PlayerDataReadingParseTree(combinedJson);
    if (!texts.is_object()) {
        throw Runtime::FormatException("The player document is not a JSON object of section texts.");
    }
    std::map<std::string, std::shared_ptr<ConflictHandlingData>> sections;
    for (const auto& [key, type] : GetAllKeys()) {
        auto found = texts.find(key);
        if (found == texts.end() || !found->is_string()) continue;
        const std::string& text = found->get_ref<const std::string&>();
        if (text.empty()) continue;
        if (auto section = type.Read(PlayerDataReadingParseTree(text))) sections.emplace(key, std::move(section));
    }
    return sections;
}
