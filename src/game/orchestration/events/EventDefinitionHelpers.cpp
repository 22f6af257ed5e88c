/*
 * Turns an event definition into a run that can be started, and reports the start and end of
 * live-event runs. For the four generated kinds, the definition's base seed and entry lists are
 * hashed into terrain and content seeds, packed with the definition into set-up data and passed,
 * with a provider for that kind, through one shared generation step. A bird tutorial skips the
 * seeds and the generator: its run info is filled in field by field from a stored level and
 * chapter. The functions are static and keep no state between calls.
 */
#include "game/orchestration/events/EventDefinitionHelpers.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/EventRunInfoProviders.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "player/sections/game/birds/RunSeed.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

namespace {

// Terrain and content seeds both come out of this one hash, so changing it changes the seeds of
// events that are already defined.
int32_t Hash(const std::string& text) { return Game::Birds::RunSeed::GetHashFromString(text); }

// Once the type has picked the branch, a gameplay run is reported from the event record and the
// other types from the run info, so each branch leaves one of the two unread.
void SendLiveEventAnalytics(Events::ILiveEventAnalytics& analytics, Events::LiveEventAction action,
                            const GameServer::Common::Models::Events::Event& evnt, const StartEventRunInfo& info,
                            Runtime::DateTime startTime) {
    if (info.EventType == EventRunType::Gameplay) {
        analytics.TrySendEvent(action, evnt.Type, startTime);
    } else {
        analytics.SendEvent(action, ToString(info.EventType), info.EventId, startTime);
    }
}

std::shared_ptr<StartEventRunInfo> Generate(Events::RunEventSetupData setupData,
                                            std::shared_ptr<IStartEventRunInfoProvider> provider,
                                            const EventRunPreparationServices& services) {
    // Runs before either factory is called, because calling an empty std::function would throw
    // std::bad_function_call instead of this error. It tests that the functions are set, not what
    // they return. The scoreSubmission service is not tested, as only the score run passes it on.
    if (!services.levelResources || !services.levelGenerator || !services.chapterGenerator ||
        !services.eventCardProviderFactory || !services.serverTime || !services.runConfigFactory) {
        throw Runtime::ArgumentException(
            "An event run needs level resources, both generators, a card provider "
            "factory, the server time and a run configuration factory.");
    }
    Run::RunEventGenerator generator(services.levelResources, std::move(setupData), services.levelGenerator(),
                                     services.chapterGenerator(), std::move(provider),
                                     services.eventCardProviderFactory, services.serverTime, services.runConfigFactory);
    return generator.Generate();
}

}  // namespace

void EventDefinitionHelpers::SendLiveEventStartAnalytics(Events::ILiveEventAnalytics& analytics,
                                                         const GameServer::Common::Models::Events::Event& evnt,
                                                         const StartEventRunInfo& eventRunInfo) {
    SendLiveEventAnalytics(analytics, Events::LiveEventAction::Start, evnt, eventRunInfo, Runtime::DateTime());
}

void EventDefinitionHelpers::SendLiveEventEndAnalytics(Events::ILiveEventAnalytics& analytics,
                                                       const GameServer::Common::Models::Events::Event& evnt,
                                                       const StartEventRunInfo& eventRunInfo,
                                                       Runtime::DateTime startTime) {
    SendLiveEventAnalytics(analytics, Events::LiveEventAction::End, evnt, eventRunInfo, startTime);
}

int32_t EventDefinitionHelpers::GetTerrainSeedFromIndex(const Events::EventDefinition& eventDef, int32_t index) {
    // With three entries, indexes 0 to 2 pass. The content lookup is more lenient and accepts an
    // index outside its list.
    if (index < 0 || static_cast<size_t>(index) >= eventDef.TerrainSeeds.size()) {
        throw Runtime::ArgumentOutOfRangeException("index");
    }
    // The digits are joined without a separator or padding, and a negative number keeps its minus
    // sign. Changing that format would change the seeds just as a new hash would.
    return Hash(std::to_string(eventDef.BaseSeed) + std::to_string(eventDef.TerrainSeeds[static_cast<size_t>(index)]));
}

// Keeps the order of the entries, so position i here belongs to entry i. An empty list gives an
// empty result and no error.
std::vector<int32_t> EventDefinitionHelpers::GetTerrainSeeds(const Events::EventDefinition& eventDef) {
    std::vector<int32_t> seeds;
    for (size_t i = 0; i < eventDef.TerrainSeeds.size(); ++i) {
        seeds.push_back(GetTerrainSeedFromIndex(eventDef, static_cast<int32_t>(i)));
    }
    return seeds;
}

// Uses terrainSeed exactly as given, whether the caller passes a raw entry or a hashed seed. With
// terrain seed 7, base seed 12 and content entry 34 the hashed text is "71234"; with an index
// outside the list it is "7120".
int32_t EventDefinitionHelpers::GetContentSeedFromIndex(const Events::EventDefinition& eventDef, int32_t terrainSeed,
                                                        int32_t index) {
    int32_t content = index >= 0 && static_cast<size_t>(index) < eventDef.ContentSeeds.size()
                          ? eventDef.ContentSeeds[static_cast<size_t>(index)]
                          : 0;
    return Hash(std::to_string(terrainSeed) + std::to_string(eventDef.BaseSeed) + std::to_string(content));
}

int32_t EventDefinitionHelpers::GetSeedFromIndex(const std::vector<int32_t>& seeds, int32_t index) {
    if (seeds.empty()) {
        Engine::Debug::LogError("To get the seed from index, seeds list can not be empty");
        return kSeedOfEmptyList;
    }
    // A negative index falls back to the first entry as well: for {5, 8}, index 1 gives 8, while 3
    // and -1 both give 5.
    if (index < 0 || static_cast<size_t>(index) >= seeds.size()) return seeds.front();
    return seeds[static_cast<size_t>(index)];
}

std::vector<int32_t> EventDefinitionHelpers::GetContentSeeds(const Events::EventDefinition& eventDef) {
    std::vector<int32_t> seeds;
    // The number of content entries sets the count, not the number of terrain entries. Three
    // content entries over terrain entries {5, 8} are paired with 5, 8 and 5; with no content
    // entries, one seed is still made from content 0.
    size_t count = std::max<size_t>(1, eventDef.ContentSeeds.size());
    for (size_t i = 0; i < count; ++i) {
        auto index = static_cast<int32_t>(i);
        // The terrain entry goes in raw here, unlike in the bracket set-up. For base seed 12,
        // terrain entry 345 and content entry 6 this hashes "345126", so swapping in the hashed
        // terrain seed would give different content seeds.
        seeds.push_back(GetContentSeedFromIndex(eventDef, GetSeedFromIndex(eventDef.TerrainSeeds, index), index));
    }
    return seeds;
}

// The definition must not be null. The two seed lists may differ in length, since each follows its
// own list in the definition.
Events::RunEventSetupData EventDefinitionHelpers::MakeSetupData(
    std::shared_ptr<const Events::EventDefinition> eventDef) {
    Events::RunEventSetupData data;
    data.terrainSeeds = GetTerrainSeeds(*eventDef);
    data.contentSeeds = GetContentSeeds(*eventDef);
    // Moved last, because the seed calls above still read through the pointer and the move leaves
    // it null.
    data.eventDefinition = std::move(eventDef);
    return data;
}

Events::RunEventSetupData EventDefinitionHelpers::MakeBracketSetupData(
    std::shared_ptr<const Events::EventDefinition> eventDef) {
    Events::RunEventSetupData data;
    // Throws ArgumentOutOfRangeException when the definition has no terrain entries, where
    // MakeSetupData would log an error and carry on.
    int32_t terrain = GetTerrainSeedFromIndex(*eventDef, 0);
    data.terrainSeeds = {terrain};
    data.contentSeeds = {GetContentSeedFromIndex(*eventDef, terrain, 0)};
    data.eventDefinition = std::move(eventDef);
    return data;
}

std::shared_ptr<StartEventRunInfo> EventDefinitionHelpers::PrepareScoreEventRun(
    std::shared_ptr<const Events::EventDefinition> eventDef, const EventRunPreparationServices& services) {
    // The set-up data is an argument, so it is built before Generate checks the services; an error
    // in the definition therefore surfaces before one about a missing service. The same holds for
    // the other three kinds.
    return Generate(MakeSetupData(std::move(eventDef)),
                    std::make_shared<ScoreEventRunInfoProvider>(services.scoreSubmission), services);
}

std::shared_ptr<StartEventRunInfo> EventDefinitionHelpers::PrepareClanStreakEventRun(
    std::shared_ptr<const Events::EventDefinition> eventDef, const EventRunPreparationServices& services) {
    return Generate(MakeSetupData(std::move(eventDef)), std::make_shared<ClanStreakEventRunInfoProvider>(), services);
}

std::shared_ptr<StartEventRunInfo> EventDefinitionHelpers::PrepareClanBattleEventRun(
    std::shared_ptr<const Events::EventDefinition> eventDef, const EventRunPreparationServices& services) {
    return Generate(MakeSetupData(std::move(eventDef)), std::make_shared<ClanBattleEventRunInfoProvider>(), services);
}

std::shared_ptr<StartEventRunInfo> EventDefinitionHelpers::PrepareBracketTournamentEventRun(
    std::shared_ptr<const Events::EventDefinition> eventDef,
    std::shared_ptr<const Events::BracketTournamentRunEventState> runEventState,
    const EventRunPreparationServices& services) {
    // The round's state goes to the provider alone; the seeds come from the definition and do not
    // depend on it.
    return Generate(MakeBracketSetupData(std::move(eventDef)),
                    std::make_shared<BracketEventRunInfoProvider>(std::move(runEventState)), services);
}

// The match is on the whole id and is case-sensitive, so "pinkbird" or an empty id keeps the
// chapter's own setting.
int32_t EventDefinitionHelpers::BirdTutorialSetting(const std::string& birdId, int32_t chapterSetting) {
    if (birdId == "PinkBird") return 9;
    if (birdId == "GreenBird" || birdId == "LyssaBird") return 10;
    if (birdId == "OrangeBird") return 11;
    return chapterSetting;
}

std::shared_ptr<StartEventRunInfo> EventDefinitionHelpers::PrepareBirdTutorialEventRun(
    const std::string& name, const BirdTutorialServices& services) {
    // This definition exists for this run only. It carries the ban on card refills into the run
    // logic below.
    auto definition = std::make_shared<Events::EventDefinition>();
    definition->CardsRefillAllowed = false;
    std::shared_ptr<Saga::LevelProxy> level = services.levels->GetTutorialLevel(name);
    // A missing level and a level whose definition does not load both end up as null, so the one
    // check below covers both.
    std::shared_ptr<Saga::LevelDefinition> levelDefinition = level ? level->LoadDefinition() : nullptr;
    if (!levelDefinition) throw Runtime::InvalidOperationException("The bird " + name + " has no tutorial level.");
    std::shared_ptr<Saga::ChapterDefinition> chapter = services.levels->GetChapterById(levelDefinition->ID);
    if (!chapter) throw Runtime::InvalidOperationException("No chapter holds the level " + levelDefinition->ID + ".");
    // The setting and name are changed on a copy, because writing through the shared pointer would
    // change the chapter for everyone else who holds it. The level definition is not edited, so it
    // is shared as it is.
    auto chapterCopy = std::make_shared<Saga::ChapterDefinition>(*chapter);
    chapterCopy->Setting =
        static_cast<Level::Setting>(BirdTutorialSetting(name, static_cast<int32_t>(chapter->Setting)));
    chapterCopy->ChapterName.clear();

    auto info = std::make_shared<StartEventRunInfo>();
    info->ChapterSettings = chapterCopy;
    info->LevelDefinition = levelDefinition;
    info->TotalLevelNumber = 0;
    info->RunIndex = 0;
    info->UseUniqueTowersPerRoom = true;
    // A single constant seed, so the tutorial is seeded the same way on each start.
    info->RandomizationSeeds = {Run::RunSeed(10)};
    info->Mode = Run::RunMode::Regular;
    info->GiveBrandedSpell = false;
    info->StartRunTime = services.serverTime->Now();
    info->EventType = EventRunType::Tutorial;
    info->RunLogic = std::make_shared<DefaultRunLogic>(definition, std::nullopt, true);
    info->GameRunChangeHandler = std::make_shared<DefaultGameRunChangeHandler>();
    info->RunSetupHUD = std::make_shared<DefaultRunSetupHUD>();
    info->RunOutcome = std::make_shared<DefaultRunOutcome>();
    info->PostRunPopupHandler = std::make_shared<DefaultPostRunPopupHandler>();
    info->CanSelectSpells = false;
    info->RunValidator = std::make_shared<RunValidation::Common::SimpleRunValidationManager>(
        std::make_shared<RunValidation::Common::RunValidationClientContext>(), 1);
    // The factory reads the run info itself, so whatever it may need has to be set above this
    // call. At this point only the deck provider is still unset.
    info->RunConfig = services.runConfigFactory->Create(*info);
    info->RunDeckProvider = std::make_shared<Run::AllBirdsRunDeckProvider>(services.player->CardRepository());
    return info;
}

}  // namespace Brask::Tezra::GameStates
