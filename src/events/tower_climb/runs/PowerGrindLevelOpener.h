#pragma once
// Builds and launches the run of the floor the selected bird plays next. A start marks the run as
// started (the bird's cooldown begins), turns the floor's run settings into an event definition
// under the event's id, generates the run (the floor's saga level when it names one, else a
// generated level; seeds from the definition alone), makes the run's analytics context current,
// counts the attempt and hands the run to the run entry point.
//
// Card modifiers of the floor are registered with the run modification applier up to and
// including the first that orders the cards; the run then deals in that order.
//
// Main thread only; lives as long as the event screen that made it.

#include <functional>
#include <memory>
#include <optional>

#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::GameStates {
class IRunModificationApplier;
struct StartEventRunInfo;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Saga {
class LevelCatalogue;
}
namespace Brask::Tezra::Run {
class IBossStateController;
class IRunPickupCollectedHandler;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::Rewards {
class IRewardMerger;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Analytics {
class IAnalyticsContextService;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::PowerGrind::Analytics {
class IPowerGrindAnalyticsLogger;
}

namespace Brask::Tezra::PowerGrind {

class IPowerGrindProgressionController;
class IPowerGrindRunGlueFactory;
struct PowerGrindVisualsConfig;

// What the event screen asks of the level opener.
class IPowerGrindLevelOpener {
public:
    using PowerGrindEvent = GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::PowerGrindEventConfiguration>;

    virtual ~IPowerGrindLevelOpener() = default;
    // Marks the run as started and starts the run of the selected bird's current floor.
    virtual void StartRun(std::shared_ptr<const PowerGrindEvent> event) = 0;
};

class PowerGrindLevelOpener final : public IPowerGrindLevelOpener {
public:
    using PowerGrindEvent = GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::PowerGrindEventConfiguration>;

    struct Services {
        std::shared_ptr<IPowerGrindProgressionController> ProgressionController;
        std::shared_ptr<Rewards::Mapping::RewardMapper> RewardMapper;
        std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsContextService> AnalyticsContextService;
        std::shared_ptr<Rewards::IRewardMerger> RewardMerger;
        std::shared_ptr<Analytics::IPowerGrindAnalyticsLogger> AnalyticsLogger;
        std::shared_ptr<Run::IBossStateController> BossStateController;
        // The level resources, the default event generators, the card provider factory, the clock
        // and the run configuration every event run is prepared with.
        GameStates::EventRunPreparationServices Preparation;
        // Where a floor's saga level is read from.
        std::shared_ptr<const Saga::LevelCatalogue> SagaLevels;
        std::shared_ptr<GameStates::IRunModificationApplier> RunModifications;
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> AssetLoader;
        // The receiver of each run's pickups; none: the climb's own (the run info bar of the UI
        // core's player info, and flights from the asset loader's template).
        std::function<std::shared_ptr<Run::IRunPickupCollectedHandler>()> PickupCollectedHandlerFactory;
        // For the climb's own receiver. No UI core: the service locator's, asked at each pickup;
        // no visuals: the flight template's.
        std::shared_ptr<::Brask::Tezra::UI::IUICore> UICore;
        std::shared_ptr<const PowerGrindVisualsConfig> VisualsConfig;
        // None: the one of the service lookup.
        std::shared_ptr<IPowerGrindRunGlueFactory> RunGlue;
        // The run entry point's PlayEventRun.
        std::function<void(std::shared_ptr<GameStates::StartEventRunInfo>)> PlayEventRun;
    };

    // ArgumentException naming the first missing service.
    explicit PowerGrindLevelOpener(Services services);

    // InvalidOperationException when no bird is selected, its chapter has no floor to play or no
    // run glue is registered (the run is then not marked as started).
    void StartRun(std::shared_ptr<const PowerGrindEvent> event) override;

    // The floor's saga level: its SagaLevelOverride when 1 or more.
    static std::optional<int32_t> SagaLevelOverride(const GameServer::Common::Models::Events::Floor& floor);
    // Registers the card modifiers in order up to and including the first OrderCards one; true
    // when it was met.
    static bool HasSpecificCardOrder(const GameServer::Common::Models::Shared::RunSettings& runSettings,
                                     GameStates::IRunModificationApplier& applier);

private:
    std::shared_ptr<GameStates::StartEventRunInfo> CreateStartRunInfo(
        std::shared_ptr<const PowerGrindEvent> event, std::shared_ptr<const Events::EventDefinition> eventDefinition,
        const GameServer::Common::Models::Shared::RunSettings& runSettings, int32_t level,
        std::optional<int32_t> sagaLevelOverride);

    Services m_services;
};

}  // namespace Brask::Tezra::PowerGrind
