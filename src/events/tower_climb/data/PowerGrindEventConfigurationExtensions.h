#pragma once
// Readings of a tower-climb configuration shared by the event's screens, runs and analytics.
// Floors are keyed from 1; a bird whose progression `Level` is n plays floor n + 1 next and won
// floor n last. Bird ids are compared ordinally.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/OrderedDictionary.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::PowerGrind {

class IPowerGrindProgressionController;

class PowerGrindEventConfigurationExtensions {
public:
    using Configuration = GameServer::Common::Models::Events::PowerGrindEventConfiguration;
    using Floor = GameServer::Common::Models::Events::Floor;
    using FloorRewards = GameServer::Common::Models::Events::FloorRewards;
    using FloorMap = Runtime::OrderedDictionary<int32_t, Floor>;

    // The floors of the chapter of `selectedBird`. InvalidOperationException when no chapter (or
    // no floor map) belongs to it.
    static const FloorMap& GetFloors(const Configuration& config, const std::string& selectedBird);
    // The floor the selected bird plays next, and the floor it won last, after the controller's
    // current progression. InvalidOperationException when that floor does not exist.
    static const Floor& GetCurrentFloor(const Configuration& config,
                                        IPowerGrindProgressionController& progressionController);
    static const Floor& GetPreviousFloor(const Configuration& config,
                                         IPowerGrindProgressionController& progressionController);

    // Floor `currentLevel` + 1 of the first chapter of `selectedBird`; none when the bird has no
    // chapter or the chapter no such floor.
    static std::optional<Floor> GetCurrentFloor(const Configuration& configuration, const std::string& selectedBird,
                                                int32_t currentLevel);
    // The rewards of that floor; none when the floor (or its rewards) is absent.
    static std::optional<FloorRewards> GetRewards(const Configuration& configuration, const std::string& selectedBird,
                                                  int32_t currentLevel);
    // True when that floor lists a predefined terrain carrying a room event (a boss floor); false
    // otherwise, also when the bird, the floor or its run settings are missing.
    static bool IsBossLevel(const Configuration& configuration, const std::string& selectedBird, int32_t currentLevel);
};

}  // namespace Brask::Tezra::PowerGrind
