#pragma once
// Reading the level-override text that a cached download brings.

#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/saga/LevelResources.h"
#include "game/level/LevelDefinitions.h"

namespace Brask::Tezra::GameStates::Initializers {

// The level definitions of a level-override text: {"Levels": [{...}, ...]},
// each a whole level in its stored form (rooms and all) with its "ID" (text).
// Nothing when the text is no such document.
std::optional<std::vector<Saga::LevelDefinition>> ParseLevelOverrides(const std::string& text);

}  // namespace Brask::Tezra::GameStates::Initializers
