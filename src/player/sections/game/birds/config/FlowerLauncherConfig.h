#pragma once
// A section of the master configuration (key "FlowerLauncherConfig"): the terrains on which the
// flower launcher aims at a configured point, and that point; none by default.

#include <string>
#include <vector>

namespace Brask::Tezra::Gameplay {

struct FlowerLauncherConfig {
    std::vector<std::string> ApplyOnTerrains;
    float AimPointX = 0.0f;
    float AimPointY = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ApplyOnTerrains", s.ApplyOnTerrains);
        v("AimPointX", s.AimPointX);
        v("AimPointY", s.AimPointY);
    }
};

}  // namespace Brask::Tezra::Gameplay
