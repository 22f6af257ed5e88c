#pragma once
// The description of the run of one tile of a gameplay event, as the adventure board and the
// golden pig challenge start it: the tile's run settings as an event definition, its card
// modifiers registered with the run modification applier, and the level of the saga map that
// the tile names (SagaLevelOverride 1 or more) in place of a generated one.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::GameStates {
class IRunModificationApplier;
struct StartEventRunInfo;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Saga {
class LevelCatalogue;
}
namespace Brask::Tezra::Events {
class ILiveEventAnalytics;
}

namespace Brask::Tezra::Events::GameplayEvent {

class GameplayStartEventRunInfoGenerator {
public:
    GameplayStartEventRunInfoGenerator() = delete;

    using TypedGameplayEvent =
        GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::GameplayEventConfiguration>;

    struct Services {
        // The level resources, the default event generators, the card provider factory, the clock
        // and the run configuration, as every event run is prepared with.
        GameStates::EventRunPreparationServices Preparation;
        // Where a tile's saga level is read from.
        std::shared_ptr<const Saga::LevelCatalogue> SagaLevels;
        std::shared_ptr<GameStates::IRunModificationApplier> RunModifications;
        // Without it no start is reported.
        std::shared_ptr<ILiveEventAnalytics> Analytics;
    };

    // ArgumentOutOfRangeException for a tile index outside the configuration's tiles (or a tile
    // without run settings); ArgumentException when a service is missing.
    static std::shared_ptr<GameStates::StartEventRunInfo> PrepareGameplayEventRun(const TypedGameplayEvent& event,
                                                                                  int32_t tileIndex,
                                                                                  const Services& services);

    // The tile's saga level: its SagaLevelOverride when 1 or more.
    static std::optional<int32_t> SagaLevelOverride(
        const GameServer::Common::Models::Events::GameplayTileSettings& tile);
    // Registers the card modifier of each run modifier that makes one, in order; true when one of
    // those orders the cards (the run then deals them in that order).
    static bool RegisterCardModifiers(const GameServer::Common::Models::Shared::RunSettings& runSettings,
                                      GameStates::IRunModificationApplier& applier);
};

}  // namespace Brask::Tezra::Events::GameplayEvent
