#pragma once
// What the level facts read of the saga map's level catalogue (which will itself use
// the run): a level's definition, its run type from the level's metadata (without loading it) and
// whether it ends its chapter, each by total level number.
// Also the visual themes of the level resources by id (the level resources' TryGetTheme). Declared here in the owner's
// namespace; the owner implements them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/saga/LevelResources.h"
#include "game/level/LevelCatalogue.h"
#include "player/sections/game/run/RunType.h"

namespace Brask::Tezra::Saga {

class ILevelCatalogue {
public:
    virtual ~ILevelCatalogue() = default;
    // Null for a level the catalogue does not hold.
    virtual std::shared_ptr<LevelDefinition> LoadDefinition(int32_t totalLevelNumber) = 0;
    virtual Run::RunType GetRunType(int32_t totalLevelNumber) = 0;
    virtual bool IsLastLevelInChapter(int32_t totalLevelNumber) = 0;
};

// The level resources' spell unlocks: the level at which each spell unlocks.
class ISpellUnlocks {
public:
    virtual ~ISpellUnlocks() = default;
    virtual const std::vector<Level::SpellUnlockDefinition>& SpellUnlocks() const = 0;
};

// A visual theme of levels.
using ThemeDefinition = Level::ThemeDefinition;

class IThemeResources {
public:
    virtual ~IThemeResources() = default;
    // Null for an unknown id.
    virtual std::shared_ptr<const ThemeDefinition> TryGetTheme(const std::string& themeId) = 0;
};

}  // namespace Brask::Tezra::Saga
