#include "game/orchestration/launch/LevelOverrides.h"

#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Brask::Tezra::GameStates::Initializers {

std::optional<std::vector<Saga::LevelDefinition>> ParseLevelOverrides(const std::string& text) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    auto levels = document.find("Levels");
    if (levels == document.end() || !levels->is_array()) return std::nullopt;
    std::vector<Saga::LevelDefinition> result;
    for (const auto& entry : *levels) {
        if (!entry.is_object()) return std::nullopt;
        Saga::LevelDefinition level;
        auto id = entry.find("Identifier");
        if (id == entry.end() || !id->is_string()) return std::nullopt;
        level.ID = id->get<std::string>();
        if (auto name = entry.find("Name"); name != entry.end()) {
            if (!name->is_string()) return std::nullopt;
            level.Name = name->get<std::string>();
        }
        if (auto runType = entry.find("m_runType"); runType != entry.end()) {
            if (!runType->is_number_integer()) return std::nullopt;
            auto value = runType->get<int64_t>();
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            level.m_runType = static_cast<Run::RunType>(value);
        }
        result.push_back(std::move(level));
    }
    return result;
}

}  // namespace Brask::Tezra::GameStates::Initializers
