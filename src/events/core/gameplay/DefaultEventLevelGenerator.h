#pragma once
// The level of a generated event run. With the run generator: the sky, then the room count; with
// each room's own generator: its terrain (a predefined one without a draw, else an optional module
// count and a pick), then its TNT, pig and floating-tower counts, in that order. The level's id is
// "eventrun-<first content seed>-<first terrain seed>". The boss is the one of the first predefined
// terrain with a room event; a boss other than None is made the active boss and brings the theme's
// boss sky (the sky draw is still made).
//
// A generated room holds the theme's terrain slots, or, for a predefined terrain, a clone of them
// with the server's towers and pig slots; the theme is never changed. Room i draws with the room
// generator at i, the first one past the end; with none, each room gets a new one of seed 425235
// and an error is logged (the run's room-generator lookup).
//
// Main thread only; holds only the boss-state service.

#include <memory>
#include <vector>

#include "game/ports/events/LevelGenerators.h"

namespace Brask::Tezra::Run {
class IBossStateController;
}

namespace Brask::Tezra::Events {

class DefaultEventLevelGenerator final : public ILevelGenerator {
public:
    // ArgumentNullException without the service.
    explicit DefaultEventLevelGenerator(std::shared_ptr<Run::IBossStateController> bossStateController);

    // InvalidOperationException naming what is missing: no event definition, no content or terrain
    // seed, a range that is needed but absent, or an empty list of the theme that is picked from.
    // The boss-state service's error for a boss it does not know.
    std::shared_ptr<Saga::LevelDefinition> Generate(const RunEventSetupData& setupData,
                                                    const Saga::ThemeDefinition& theme, SeededRandom& random,
                                                    std::vector<SeededRandom>& roomRandoms) override;

private:
    std::shared_ptr<Run::IBossStateController> m_bossStateController;
};

}  // namespace Brask::Tezra::Events
