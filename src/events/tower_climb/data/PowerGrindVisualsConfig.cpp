/*
 * Looks up a bird's tower colour linearly in the authored overrides; earlier entries win over
 * later duplicates.
 */
#include "events/tower_climb/data/PowerGrindVisualsConfig.h"

namespace Brask::Tezra::PowerGrind {

Engine::Color PowerGrindVisualsConfig::GetColor(const std::string& birdId) const {
    for (const PowerGrindVisualConfig& entry : Overrides)
        if (entry.BirdId == birdId) return entry.Color;
    return Engine::Color::White();
}

}  // namespace Brask::Tezra::PowerGrind
