/*
 * Assembles the start description of one climb run from the event definition, the stored services
 * and the glue factory. The pickup handler is made first, because the glue's pieces and the
 * finished description must share the same one.
 */
#include "events/tower_climb/runs/PowerGrindEventRunInfoProvider.h"

#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "game/level/RunPickups.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "game/ports/events/EventRunSetup.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindEventRunInfoProvider::PowerGrindEventRunInfoProvider(
    PowerGrindRunGlueServices services, int32_t level,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
    PickupCollectedHandlerFactory pickupCollectedHandlerFactory, std::shared_ptr<IPowerGrindRunGlueFactory> glueFactory)
    : m_services(std::move(services)),
      m_level(level),
      m_assetLoader(std::move(assetLoader)),
      m_pickupCollectedHandlerFactory(std::move(pickupCollectedHandlerFactory)),
      m_glueFactory(std::move(glueFactory)) {}

std::shared_ptr<GameStates::StartEventRunInfo> PowerGrindEventRunInfoProvider::Get(
    const Events::RunEventSetupData& setupData) {
    if (!setupData.eventDefinition) throw Runtime::ArgumentNullException("eventDefinition");
    const Events::EventDefinition& definition = *setupData.eventDefinition;
    // A factory given to the constructor wins. Otherwise the lookup happens here and not at
    // construction, so one registered in between is still found.
    auto glue = m_glueFactory ? m_glueFactory : ::ServiceLocator<IPowerGrindRunGlueFactory>::Service();
    if (!glue) throw Runtime::InvalidOperationException("No run glue is registered for the tower climb's runs.");

    // Without a factory for the receiver, the pickup handler is still made, with a null receiver.
    std::shared_ptr<Run::IRunPickupCollectedHandler> collected =
        m_pickupCollectedHandlerFactory ? m_pickupCollectedHandlerFactory() : nullptr;
    auto pickupHandler =
        std::make_shared<Run::RunPickupHandler>(definition.RunPickupSettings, m_assetLoader, std::move(collected));
    // The handler goes into a copy, so the stored services stay as they were given and each call
    // works with a handler of its own.
    PowerGrindRunGlueServices services = m_services;
    // This must come before the glue calls below, since they receive these services.
    services.RunPickupHandler = pickupHandler;

    auto info = std::make_shared<GameStates::StartEventRunInfo>();
    info->EventId = definition.EventId;
    info->EventType = GameStates::EventRunType::PowerGrind;
    // The logic, the change handler and the leave handler are built from the same services, so all
    // three are given this run's pickup handler.
    info->RunLogic = glue->CreateRunLogic(services);
    info->RunOutcome = std::make_shared<GameStates::DefaultRunOutcome>();
    info->GameRunChangeHandler = glue->CreateGameRunChangeHandler(services);
    info->RunSetupHUD = std::make_shared<GameStates::DefaultRunSetupHUD>();
    info->RunLeaveHandler = glue->CreateRunLeaveHandler(services);
    // The level is stored as text: level 7 becomes "7".
    info->Metadata["level_id"] = std::to_string(m_level);
    info->CanSelectSpells = definition.SpellsAllowed;
    info->PickYourFlockAmount = Events::GetPickYourFlockAmount(definition);
    info->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(
        std::make_shared<RunValidation::Common::RunValidationClientContext>(), 1);
    info->GameplayModifiers = definition.GameplayModifiers;
    info->RestartAllowed = definition.RestartAllowed;
    info->ShuffleAllowed = definition.ShuffleAllowed;
    // The same handler the glue received, not a second one, so both refer to one object for the
    // run's pickups.
    info->RunPickupHandler = pickupHandler;
    return info;
}

}  // namespace Brask::Tezra::PowerGrind
