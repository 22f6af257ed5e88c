/*
 * Turns one tile of a gameplay event into the start info of a run. PrepareGameplayEventRun checks
 * the services and the tile first, then reads the saga level, builds the event definition and
 * registers the card modifiers, and last feeds a RunEventGenerator and completes the info it
 * returns. The class has no state of its own: what outlasts a call is the returned info and the
 * modifiers handed to the shared run modification applier.
 */
#include "events/content/gameplay_event/GameplayStartEventRunInfoGenerator.h"

#include <utility>

#include "events/core/gameplay/DefaultEventChapterGenerator.h"
#include "events/core/gameplay/EventDefinitionExtensions.h"
#include "events/core/gameplay/SagaOverrideGenerators.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/orchestration/runs/EventRunInfoProviders.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/setup/RunEventGenerator.h"
#include "runtime/Exception.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/map_events/SagaLevelProvider.h"
#include "server/model/events/run_modifiers/RunModifier.h"

namespace Brask::Tezra::Events::GameplayEvent {

std::optional<int32_t> GameplayStartEventRunInfoGenerator::SagaLevelOverride(
    const GameServer::Common::Models::Events::GameplayTileSettings& tile) {
    // Levels count from 1, so 0 or a negative number means no override: 7 gives 7, while 0 and -1
    // give nullopt.
    if (tile.SagaLevelOverride >= 1) return tile.SagaLevelOverride;
    return std::nullopt;
}

bool GameplayStartEventRunInfoGenerator::RegisterCardModifiers(
    const GameServer::Common::Models::Shared::RunSettings& runSettings, GameStates::IRunModificationApplier& applier) {
    bool useSpecificCardOrder = false;
    for (const auto& modifier : runSettings.RunModifiers) {
        std::shared_ptr<GameStates::DeckModifier> cardModifier;
        // Skips a modifier that the factory turns down as well as one it accepts without producing
        // an object, so a null is never registered.
        if (!GameStates::RunModifierFactory::TryCreateCardModifier(modifier, cardModifier) || !cardModifier) continue;
        applier.RegisterBirdCardModifier(cardModifier);
        // Reached only after a successful registration, so an OrderCards modifier that yields no
        // card modifier leaves the flag false.
        if (modifier.Type == GameServer::Common::Models::Events::RunModifiers::RunModifierType::OrderCards)
            useSpecificCardOrder = true;
    }
    return useSpecificCardOrder;
}

std::shared_ptr<GameStates::StartEventRunInfo> GameplayStartEventRunInfoGenerator::PrepareGameplayEventRun(
    const TypedGameplayEvent& event, int32_t tileIndex, const Services& services) {
    const GameStates::EventRunPreparationServices& preparation = services.Preparation;
    // Checked before anything is registered or built. The two generator entries are factories
    // called further down, so they must be set as well; Analytics is left out because it is
    // optional.
    if (!preparation.levelResources || !preparation.levelGenerator || !preparation.chapterGenerator ||
        !preparation.eventCardProviderFactory || !preparation.serverTime || !preparation.runConfigFactory ||
        !services.SagaLevels || !services.RunModifications) {
        throw Runtime::ArgumentException(
            "A gameplay event run needs the event run preparation, the saga levels and the run modifications.");
    }
    std::shared_ptr<GameServer::Common::Models::Events::GameplayEventConfiguration> configuration =
        event.Configuration();
    // A missing configuration is reported as a bad index too. With 3 tiles the indexes 0 to 2
    // pass; the negative test has to come before the cast to size_t below, which would turn -1
    // into a huge index.
    if (!configuration || tileIndex < 0 || tileIndex >= static_cast<int32_t>(configuration->TilesOrEmpty().size()))
        throw Runtime::ArgumentOutOfRangeException("tileIndex");
    const GameServer::Common::Models::Events::GameplayTileSettings& tile =
        configuration->TilesOrEmpty()[static_cast<size_t>(tileIndex)];
    if (!tile.RunSettings) throw Runtime::ArgumentOutOfRangeException("tileIndex", "The tile is no level tile.");

    const std::optional<int32_t> sagaLevel = SagaLevelOverride(tile);
    std::shared_ptr<const EventDefinition> definition =
        EventDefinitionExtensions::ToEventDefinition(*tile.RunSettings, event.Id().ToString());
    // Runs after the tile checks, so a rejected index or a tile without run settings leaves the
    // applier untouched.
    const bool useSpecificCardOrder = RegisterCardModifiers(*tile.RunSettings, *services.RunModifications);

    // The definition is copied in, not moved, because the two seed calls in the same list still
    // dereference it.
    RunEventSetupData setupData{definition, GameStates::EventDefinitionHelpers::GetTerrainSeeds(*definition),
                                GameStates::EventDefinitionHelpers::GetContentSeeds(*definition)};
    // Level and chapter providers get the same catalogue and the same optional level, so both
    // generators follow one override. Each wraps a default generator freshly obtained from its
    // factory.
    auto levelGenerator = std::make_shared<SagaOverrideLevelGenerator>(
        std::make_shared<Saga::SagaLevelProvider>(services.SagaLevels, sagaLevel), preparation.levelGenerator());
    auto chapterGenerator = std::make_shared<SagaOverrideChapterGenerator>(
        std::make_shared<Saga::SagaChapterProvider>(services.SagaLevels, sagaLevel), preparation.chapterGenerator());
    auto runInfoProvider = std::make_shared<GameStates::GameplayEventRunInfoProvider>(
        event.Id(),
        std::const_pointer_cast<const GameServer::Common::Models::Events::GameplayEventConfiguration>(configuration),
        tileIndex);
    // The setup data, both generators and the provider are moved from here and must not be used
    // afterwards.
    Run::RunEventGenerator generator(preparation.levelResources, std::move(setupData), std::move(levelGenerator),
                                     std::move(chapterGenerator), std::move(runInfoProvider),
                                     preparation.eventCardProviderFactory, preparation.serverTime,
                                     preparation.runConfigFactory);
    std::shared_ptr<GameStates::StartEventRunInfo> info = generator.Generate();
    if (services.Analytics)
        GameStates::EventDefinitionHelpers::SendLiveEventStartAnalytics(*services.Analytics, event, *info);
    // The generator is not given the card order flag, so it is copied onto the finished info here,
    // after the analytics call has received that info.
    info->UseSpecificCardOrder = useSpecificCardOrder;
    info->EventTileIndex = tileIndex;
    return info;
}

}  // namespace Brask::Tezra::Events::GameplayEvent
