#pragma once
// The run-side pieces of a tower-climb floor's run: the run logic (over the failure handler and
// the out-of-birds popup handler it makes), the game-run change handler and the exit handler. The
// climb's run description asks the factory in the service lookup for them each time a floor's run
// is built; the event content registers the factory.
//
// Main thread only.

#include <memory>

#include "costumes/ports/events/PowerGrindViewContext.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/events/Event.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::GameStates {
class IRunLogic;
class IGameRunChangeEventHandler;
class IRunLeaveHandler;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Run {
class IRunPickupHandler;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Analytics {
class IAnalyticsContextService;
}
namespace Brask::Tezra::PowerGrind {
class IPowerGrindProgressionController;
}
namespace Brask::Tezra::PowerGrind::Analytics {
class IPowerGrindAnalyticsLogger;
}

namespace Brask::Tezra::PowerGrind {

// What the run-side pieces of one floor's run are made with.
struct PowerGrindRunGlueServices {
    std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::PowerGrindEventConfiguration>>
        Event;
    std::shared_ptr<IPowerGrindProgressionController> ProgressionController;
    std::shared_ptr<Rewards::Mapping::RewardMapper> RewardMapper;
    std::shared_ptr<Analytics::IPowerGrindAnalyticsLogger> AnalyticsLogger;
    std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsContextService> AnalyticsContextService;
    std::shared_ptr<Run::IRunPickupHandler> RunPickupHandler;
};

// The tower-climb screen as the end of a floor run opens it over the hidden run: shown first, then
// its opening sequence. The screen's factory implements the factory below and puts it into the
// service lookup.
class IPowerGrindRunResultScreen {
public:
    virtual ~IPowerGrindRunResultScreen() = default;
    virtual Runtime::Task<void> ShowAsync() = 0;
    virtual Runtime::Task<void> PlayInitializationSequence() = 0;
};

class IPowerGrindRunResultScreenFactory {
public:
    virtual ~IPowerGrindRunResultScreenFactory() = default;
    virtual std::shared_ptr<IPowerGrindRunResultScreen> CreateResultScreen(
        PowerGrindViewContext context, std::shared_ptr<const GameServer::Common::Models::Events::TypedEvent<
                                           GameServer::Common::Models::Events::PowerGrindEventConfiguration>>
                                           event) = 0;
};

class IPowerGrindRunGlueFactory {
public:
    virtual ~IPowerGrindRunGlueFactory() = default;
    // The failure handler (with the event), the out-of-birds popup handler (with the failure
    // handler, the controller, the reward mapper, the climb's configuration and the pickup
    // handler) and the run logic over that handler, the event, the controller and the logger.
    virtual std::shared_ptr<GameStates::IRunLogic> CreateRunLogic(const PowerGrindRunGlueServices& services) = 0;
    // Reports the run's changes with the analytics context service.
    virtual std::shared_ptr<GameStates::IGameRunChangeEventHandler> CreateGameRunChangeHandler(
        const PowerGrindRunGlueServices& services) = 0;
    virtual std::shared_ptr<GameStates::IRunLeaveHandler> CreateRunLeaveHandler(
        const PowerGrindRunGlueServices& services) = 0;
};

}  // namespace Brask::Tezra::PowerGrind
