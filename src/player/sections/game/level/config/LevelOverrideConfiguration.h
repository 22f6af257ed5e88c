#pragma once
// A section of the master configuration (key "LevelOverrideConfiguration"):
// whether downloaded level overrides are on and the override groups (each a
// downloadable bundle of replacement terrains), in the order they are
// searched. The level subsystem (game/level/) reads it.

#include <string>
#include <vector>

namespace Brask::Tezra::Level {

struct LevelOverrideConfiguration {
    bool IsOverrideEnabled = false;
    std::vector<std::string> TerrainOverrideGroups;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsOverrideEnabled", s.IsOverrideEnabled);
        v("TerrainOverrideGroups", s.TerrainOverrideGroups);
    }
};

}  // namespace Brask::Tezra::Level
