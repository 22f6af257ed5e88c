#pragma once
// What the golden pig challenge's entry uses of the live-event content: starting the challenge's
// run. The content's GoldenPigRunStarter shows the loading screen, prepares the run of tile 0 of
// the event and plays it.
//
// Main thread only.

#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events::Content {

class IGoldenPigRunStarter {
public:
    virtual ~IGoldenPigRunStarter() = default;
    // `event` is the golden pig event read as a gameplay event.
    virtual Runtime::Task<void> Start(
        GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::GameplayEventConfiguration>
            event) = 0;
};

}  // namespace Brask::Tezra::Events::Content
