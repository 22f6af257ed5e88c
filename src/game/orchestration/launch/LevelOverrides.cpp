/*
 * Turns override text into level definitions, or into nullopt when its shape is wrong: a first
 * pass checks the structure, then the level reader parses the same text again.
 */
#include "game/orchestration/launch/LevelOverrides.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/json/JsonException.h"

namespace Brask::Tezra::GameStates::Initializers {

std::optional<std::vector<Saga::LevelDefinition>> ParseLevelOverrides(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // rejects.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    auto levels = document.find("Levels");
    if (levels == document.end() || !levels->is_array()) return std::nullopt;
    for (const auto& entry : *levels) {
        // Each level names the level it replaces.
        if (!entry.is_object()) return std::nullopt;
        auto id = entry.find("ID");
        if (id == entry.end() || !id->is_string()) return std::nullopt;
    }
    try {
        return Level::LevelDefinitionJson::ReadCollection(text).Levels;
    } catch (const Runtime::Json::JsonException&) {
        return std::nullopt;
    }
}

}  // namespace Brask::Tezra::GameStates::Initializers
