#pragma once
// The golden pig challenge's run: the starter covers the screen with the loading screen, marks the
// challenge as played for the daily bonus events, prepares the run of the event's tile 0 and plays
// it with a GoldenPigRunLeaveHandler; leaving covers the screen again and asks for the start
// screen with the event's id and the run's outcome, so that the start screen reopens the popup.
//
// An exception of a step ends the task with it; nothing is retried. Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "events/content/GoldenPigRunStarter.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
struct StartEventRunInfo;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Events {
class BonusEventManager;
}

namespace Brask::Tezra::Events::GoldenPigEvent {

using GoldenPigGameplayEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::GameplayEventConfiguration>;

class GoldenPigRunLeaveHandler final : public GameStates::IRunLeaveHandler {
public:
    // Null services are taken from the service locator at leave time; without a UI core the
    // loading screen is skipped and without an event bus the start screen is not asked for (each
    // logged).
    explicit GoldenPigRunLeaveHandler(std::shared_ptr<UI::IUICore> uiCore = nullptr,
                                      std::shared_ptr<GameStates::IEventManager> eventManager = nullptr);

    // `startRunInfo` must be a StartEventRunInfo with a DefaultRunOutcome and a GUID event id
    // (the task fails with ArgumentException otherwise).
    std::optional<Runtime::Task<void>> OnLeaveAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;

private:
    Runtime::Task<void> Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo);

    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

class GoldenPigRunStarter final : public Content::IGoldenPigRunStarter {
public:
    struct Services {
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<BonusEventManager> BonusEvents;
        // The run of a tile of the event.
        std::function<std::shared_ptr<GameStates::StartEventRunInfo>(const GoldenPigGameplayEvent&, int32_t)>
            PrepareRun;
        std::function<void(std::shared_ptr<GameStates::StartEventRunInfo>)> PlayEventRun;
        // The leave handler given to the run; none: a GoldenPigRunLeaveHandler over the service locator.
        std::function<std::shared_ptr<GameStates::IRunLeaveHandler>()> MakeLeaveHandler;

        // The UI core, the bonus events, the gameplay event hub's run description and the run entry
        // point of the service locator.
        static Services FromServiceLocator();
    };

    static constexpr int32_t TileIndex = 0;

    // Empty members are taken from FromServiceLocator() at each start; a start without a UI core,
    // a run description or a run entry point fails with InvalidOperationException.
    explicit GoldenPigRunStarter(Services services = {});

    Runtime::Task<void> Start(GoldenPigGameplayEvent event) override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Events::GoldenPigEvent
