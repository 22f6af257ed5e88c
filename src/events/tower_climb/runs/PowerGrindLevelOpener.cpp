/*
 * Takes a tower-climb event from the start request to the run entry point. StartRun validates
 * first, marks the run as started, then reads the progression a second time and works from that
 * reading. CreateStartRunInfo wires the generators and the glue, and its result feeds the pickup
 * analytics before being handed over. The order matters: the analytics need the generated pickup
 * handler, and the context is set before the run is played. The opener holds no state per run; its
 * one member is the bundle of services filled in by the constructor.
 */
#include "events/tower_climb/runs/PowerGrindLevelOpener.h"

#include <string>
#include <utility>

#include "analytics/context/IAnalyticsContextService.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/analytics/PowerGrindRunAnalyticsContext.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/EventDefinitionExtensions.h"
#include "events/core/gameplay/SagaOverrideGenerators.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/runs/PowerGrindEventRunInfoProvider.h"
#include "events/tower_climb/runs/PowerGrindRunFlyingRewardAnimator.h"
#include "events/tower_climb/runs/PowerGrindRunPickupCollectedHandler.h"
#include "events/tower_climb/runs/PowerGrindRunPickupInfoBarPresenter.h"
#include "game/birds/BossStates.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/setup/RunEventGenerator.h"
#include "runtime/Exception.h"
#include "saga/map_events/SagaLevelProvider.h"
#include "server/model/events/run_modifiers/RunModifier.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindLevelOpener::PowerGrindLevelOpener(Services services) : m_services(std::move(services)) {
    const GameStates::EventRunPreparationServices& preparation = m_services.Preparation;
    // The chain stops at the first null service, so with both RewardMapper and SagaLevels absent
    // the exception names "rewardMapper". The six preparation parts share one name.
    // AnalyticsLogger, AssetLoader, UICore, VisualsConfig and RunGlue are not checked here, so
    // code that uses them has to accept null.
    const char* missing = !m_services.ProgressionController     ? "progressionController"
                          : !m_services.RewardMapper            ? "rewardMapper"
                          : !m_services.AnalyticsContextService ? "analyticsContextService"
                          : !m_services.RewardMerger            ? "rewardMerger"
                          : !m_services.BossStateController     ? "bossStateController"
                          : !preparation.levelResources || !preparation.levelGenerator ||
                                  !preparation.chapterGenerator || !preparation.eventCardProviderFactory ||
                                  !preparation.serverTime || !preparation.runConfigFactory
                              ? "preparation"
                          : !m_services.SagaLevels       ? "sagaLevels"
                          : !m_services.RunModifications ? "runModifications"
                          : !m_services.PlayEventRun     ? "playEventRun"
                                                         : nullptr;
    if (missing) throw Runtime::ArgumentException("The tower climb's level opener needs its services.", missing);
    // A factory given by the caller is kept as it is; the default is built just when none was set.
    if (!m_services.PickupCollectedHandlerFactory) {
        // The lambda captures its own shared pointers and not `this`, so a copy of the factory
        // stays usable without the opener. Each call makes a new handler and info bar presenter,
        // which is what makes the totals start empty for each run.
        m_services.PickupCollectedHandlerFactory = [uiCore = m_services.UICore, mapper = m_services.RewardMapper,
                                                    loader = m_services.AssetLoader,
                                                    visuals = m_services.VisualsConfig]() {
            auto infoBar = std::make_shared<PowerGrindRunPickupInfoBarPresenter>(uiCore, mapper);
            std::shared_ptr<IPowerGrindFlyingRewardAnimator> flights;
            // Without an asset loader `flights` stays null. The handler accepts that and still
            // updates the bar.
            if (loader) flights = std::make_shared<PowerGrindRunFlyingRewardAnimator>(loader, mapper, visuals);
            return std::make_shared<PowerGrindRunPickupCollectedHandler>(std::move(infoBar), std::move(flights));
        };
    }
}

std::optional<int32_t> PowerGrindLevelOpener::SagaLevelOverride(
    const GameServer::Common::Models::Events::Floor& floor) {
    // A value of 12 gives level 12, while 0 or a negative value means that the floor names no saga
    // level and gives nullopt.
    if (floor.SagaLevelOverride >= 1) return floor.SagaLevelOverride;
    return std::nullopt;
}

bool PowerGrindLevelOpener::HasSpecificCardOrder(const GameServer::Common::Models::Shared::RunSettings& runSettings,
                                                 GameStates::IRunModificationApplier& applier) {
    // The walk has a side effect beyond its answer, and the order of the list decides what gets
    // registered. For the list card modifier A, OrderCards, card modifier B, A is registered, then
    // OrderCards if the factory makes a card modifier of it, and the method returns true before it
    // reaches B.
    for (const auto& modifier : runSettings.RunModifiers) {
        std::shared_ptr<GameStates::DeckModifier> cardModifier;
        if (GameStates::RunModifierFactory::TryCreateCardModifier(modifier, cardModifier) && cardModifier) {
            applier.RegisterBirdCardModifier(cardModifier);
        }
        // Tested after the registration above, so that the ordering modifier itself is not
        // skipped.
        if (modifier.Type == GameServer::Common::Models::Events::RunModifiers::RunModifierType::OrderCards) return true;
    }
    // Reached when no modifier orders the cards; by then the whole list has been offered to the
    // factory.
    return false;
}

void PowerGrindLevelOpener::StartRun(std::shared_ptr<const PowerGrindEvent> event) {
    // An event without a configuration is refused in the same way as a null event.
    if (!event || !event->Configuration()) throw Runtime::ArgumentNullException("event");
    auto& controller = *m_services.ProgressionController;
    // Checked before anything changes: a climb without a floor to play, or a floor without run
    // settings, is not marked as started.
    const auto chapter = controller.GetSelectedBirdChapter();
    if (!chapter) throw Runtime::InvalidOperationException("The selected bird has no chapter in the tower climb.");
    {
        // A trial lookup of the floor. The block keeps this progression and floor local, so that
        // the code after OnRunStarted cannot use the earlier reading by mistake.
        auto data = controller.GetCurrentProgression();
        const GameServer::Common::Models::Events::Floor next = PowerGrindProgressionExtensions::GetCurrentFloor(
            *chapter, PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data));
        if (!next.RunSettings) throw Runtime::InvalidOperationException("The floor to play has no run settings.");
    }

    // The glue is used much later, by the run info provider, but its absence is detected here
    // because after OnRunStarted the run would already count as started. Either source is enough:
    // the injected factory or the service locator's.
    if (!m_services.RunGlue && !::ServiceLocator<IPowerGrindRunGlueFactory>::Service()) {
        throw Runtime::InvalidOperationException("No run glue is registered for the tower climb's runs.");
    }

    controller.OnRunStarted();

    // Read again because OnRunStarted has run in between; level and floor below both come from
    // this one reading, so they agree with each other. `data` has to stay in scope while
    // `progression`, bound by reference, is in use.
    auto data = controller.GetCurrentProgression();
    const Events::PowerGrindBirdProgression& progression =
        PowerGrindProgressionExtensions::GetSelectedBirdProgression(*data);
    const int32_t level = progression.Level;
    // The floor is held in a local because `runSettings` below refers to settings reached through
    // it and is used until the run info is made.
    const GameServer::Common::Models::Events::Floor floor =
        PowerGrindProgressionExtensions::GetCurrentFloor(*chapter, progression);
    if (!floor.RunSettings) throw Runtime::InvalidOperationException("The floor to play has no run settings.");
    const GameServer::Common::Models::Shared::RunSettings& runSettings = *floor.RunSettings;
    const std::optional<int32_t> sagaLevel = SagaLevelOverride(floor);

    // The definition is shared: the run generator receives it, and the pickup analytics take their
    // settings from it.
    std::shared_ptr<const Events::EventDefinition> definition =
        Events::EventDefinitionExtensions::ToEventDefinition(runSettings, event->Id().ToString());
    std::shared_ptr<GameStates::StartEventRunInfo> info =
        CreateStartRunInfo(event, definition, runSettings, level, sagaLevel);

    auto pickupSettings = std::make_shared<const Analytics::PowerGrindRunPickupAnalytics::RunPickupSettings>(
        definition->RunPickupSettings);
    // Needs the finished run info, since it is given the pickup handler that the generation put
    // there. It must also come before `info` is moved away at the end.
    auto pickupAnalytics = std::make_shared<Analytics::PowerGrindRunPickupAnalytics>(
        std::move(pickupSettings), info->RunPickupHandler, m_services.RewardMerger, m_services.RewardMapper);
    auto runContext = std::make_shared<Analytics::PowerGrindRunAnalyticsContext>(std::move(pickupAnalytics),
                                                                                 m_services.ProgressionController);
    // Counted after the generation, so an exception while the run is being prepared leaves the
    // number of attempts unchanged.
    controller.IncrementLevelAttempts();
    // Set before PlayEventRun, so the context is already in place when the run entry point takes
    // over.
    m_services.AnalyticsContextService->SetContext(std::move(runContext));
    m_services.PlayEventRun(std::move(info));
}

std::shared_ptr<GameStates::StartEventRunInfo> PowerGrindLevelOpener::CreateStartRunInfo(
    std::shared_ptr<const PowerGrindEvent> event, std::shared_ptr<const Events::EventDefinition> eventDefinition,
    const GameServer::Common::Models::Shared::RunSettings& runSettings, int32_t level,
    std::optional<int32_t> sagaLevelOverride) {
    const GameStates::EventRunPreparationServices& preparation = m_services.Preparation;
    // Both override generators get the same sagaLevelOverride, so level and chapter are chosen by
    // the same rule. Each wraps the default generator from the preparation services, which covers
    // a floor without a saga level.
    auto levelGenerator = std::make_shared<Events::SagaOverrideLevelGenerator>(
        std::make_shared<Saga::SagaLevelProvider>(m_services.SagaLevels, sagaLevelOverride),
        preparation.levelGenerator());
    auto chapterGenerator = std::make_shared<Events::SagaOverrideChapterGenerator>(
        std::make_shared<Saga::SagaChapterProvider>(m_services.SagaLevels, sagaLevelOverride),
        preparation.chapterGenerator());

    // `event` is moved into the glue and must not be read below this block. The other services are
    // shared with the opener.
    PowerGrindRunGlueServices glue;
    glue.Event = std::move(event);
    glue.ProgressionController = m_services.ProgressionController;
    glue.RewardMapper = m_services.RewardMapper;
    glue.AnalyticsLogger = m_services.AnalyticsLogger;
    glue.AnalyticsContextService = m_services.AnalyticsContextService;
    // The handler factory is passed on, not called here. RunGlue may be null at this point;
    // StartRun has then already found one in the service locator.
    auto runInfoProvider = std::make_shared<PowerGrindEventRunInfoProvider>(
        std::move(glue), level, m_services.AssetLoader, m_services.PickupCollectedHandlerFactory, m_services.RunGlue);

    // eventDefinition is copied and not moved, because the two initialisers after it still
    // dereference it. Both seed lists come from the definition, not from the level or the
    // progression.
    Events::RunEventSetupData setupData{eventDefinition,
                                        GameStates::EventDefinitionHelpers::GetTerrainSeeds(*eventDefinition),
                                        GameStates::EventDefinitionHelpers::GetContentSeeds(*eventDefinition)};
    // The generator serves a single run: the objects built above are moved into it, so it has to
    // be made anew for each start.
    Run::RunEventGenerator generator(preparation.levelResources, std::move(setupData), std::move(levelGenerator),
                                     std::move(chapterGenerator), std::move(runInfoProvider),
                                     preparation.eventCardProviderFactory, preparation.serverTime,
                                     preparation.runConfigFactory);
    std::shared_ptr<GameStates::StartEventRunInfo> info = generator.Generate();
    // The boss controller is told while the run is being prepared, before StartRun hands it over.
    // With no level definition, or with BossType::None, the controller is not called.
    if (info->LevelDefinition && info->LevelDefinition->m_bossType != Level::BossType::None) {
        m_services.BossStateController->SetActiveBoss(info->LevelDefinition->m_bossType);
    }
    // The progression level doubles as the tile index: a bird at level 4 starts a run with
    // EventTileIndex 4.
    info->EventTileIndex = level;
    // This call also registers the floor's card modifiers, so it has to happen once per start and
    // before the run is played.
    info->UseSpecificCardOrder = HasSpecificCardOrder(runSettings, *m_services.RunModifications);
    return info;
}

}  // namespace Brask::Tezra::PowerGrind
