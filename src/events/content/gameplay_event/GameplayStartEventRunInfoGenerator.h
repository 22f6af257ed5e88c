#pragma once
// The description of the run of one tile of a gameplay event, as the adventure board and the
// golden pig challenge start it: the tile's run settings as an event definition, its card
// modifiers registered with the run modification applier, and the level of the saga map that
// the tile names (SagaLevelOverride 1 or more) in place of a generated one.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::GameStates {
class IRunModificationApplier;
class StartEventRunInfo;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Events::GameplayEvent {

class GameplayStartEventRunInfoGenerator {
public:
    GameplayStartEventRunInfoGenerator() = delete;

    using TypedGameplayEvent =
        GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::GameplayEventConfiguration>;

    // With the services of the service locator. ArgumentOutOfRangeException for a tile index
    // outside the configuration's tiles; InvalidOperationException naming a missing service.
    static std::shared_ptr<GameStates::StartEventRunInfo> PrepareGameplayEventRun(const TypedGameplayEvent& event,
                                                                                  int32_t tileIndex);
};

}  // namespace Brask::Tezra::Events::GameplayEvent
