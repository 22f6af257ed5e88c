// The hat adventure's season-pass pieces: the quest judge, the quest progress read from the
// running hat adventure and the pass's cache, the feature a quest's go-to opens, and the start-up
// action that opens the event's popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "events/content/gameplay_event/GameplayStartEventRunInfoGenerator.h"
#include "events/content/gameplay_event/HatAdventureSeasonPass.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "game/birds/RunConfig.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "saga/levels/LevelCatalogue.h"
#include "server/model/events/run_modifiers/RunModifier.h"
#include "events/content/gameplay_event/OpenHatAdventureStartupAction.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/EventsInstallers.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/SeasonPassStartScreen.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events::GameplayEvent::Testing {
namespace {

namespace HatAdventureModels = ::Brask::Tezra::GameServer::Common::Models;
using HatAdventureModels::Events::EventType;

// One object plays both the blueprint provider and the player's quest cache, so a test changes
// what the pass knows by writing the two public lists. The getters return copies, so an edit has
// to go to the fields themselves; the next call then sees it.
class HatAdventureTestsQuests final : public SeasonPass::ISeasonalBlueprintProvider,
                                      public SeasonPass::IPlayerSeasonPassCacheController {
public:
    // Both refresh tasks are already complete, so neither replaces what a test put into the lists.
    Runtime::Task<void> GetUpdatesAsync() override { return Runtime::CompletedTask(); }
    std::optional<Runtime::DateTime> CurrentEndTime() override { return std::nullopt; }
    std::vector<SeasonPass::Blueprints::SeasonPassQuestBlueprint> GetCurrentQuests() override { return blueprints; }
    // An empty list reads as a cache with nothing to give, which is the state each test starts in.
    bool TryGetQuests() override { return !quests.empty(); }
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken) override { return Runtime::CompletedTask(); }
    std::vector<SeasonPass::PlayerSeasonPassQuest> GetQuests() override { return quests; }
    std::vector<SeasonPass::Blueprints::SeasonPassQuestBlueprint> blueprints;
    std::vector<SeasonPass::PlayerSeasonPassQuest> quests;
};

struct HatAdventureTestsWorld {
    // The component types are registered before any test can add an event, because AddHatAdventure
    // asks the controller for the challenge data of the event it has just added.
    HatAdventureTestsWorld() { RegisterEventDataComponents(); }

    // A running hat adventure whose tiles are level, reward, level, level with `completed` of them done.
    SourceEventPtr AddHatAdventure(int32_t completed) {
        // The tiles are put together in full before the configuration is set on the event.
        auto configuration = std::make_shared<HatAdventureModels::Events::GameplayTOFEvolutionEventConfiguration>();
        // Tiles is optional, so it needs a value before the loop can push into it.
        configuration->Tiles.emplace();
        // A tile counts as a level by having RunSettings and as a reward by having Reward. The
        // letters give indices 0, 2 and 3 as levels and index 1 as the reward, and the tests below
        // rely on those positions.
        for (char c : std::string("LRLL")) {
            HatAdventureModels::Events::GameplayTileSettings tile;
            if (c == 'L') tile.RunSettings.emplace();
            else tile.Reward.emplace();
            configuration->Tiles->push_back(tile);
        }
        // The event is added without these tiles, then a typed version is given the configuration
        // and takes its place at the back of the active list. Update has to run after that swap
        // and before the component lookup, so that the controller works with the event that
        // carries the tiles.
        SourceEventPtr added = events.Add(EventType::GameplayTOFEvolutionEvent);
        auto typed = added->ToEvent<HatAdventureModels::Events::GameplayTOFEvolutionEventConfiguration>();
        typed.SetConfiguration(configuration);
        auto stored = std::make_shared<const HatAdventureModels::Events::Event>(typed);
        events.source->active.back() = stored;
        events.Update();
        events.controller->GetEventDataComponent<IGameplayChallengeEventData>(*stored)->CompletedLevels() = completed;
        // The pointer returned is the one in the active list, not the one Add gave, so a test may
        // compare events by identity.
        return stored;
    }

    // Declaration order matters: members are initialised from top to bottom, and the calculator
    // and the feature below are built from events.controller and quests.
    Events::Testing::ContentEvents events;
    std::shared_ptr<HatAdventureTestsQuests> quests = std::make_shared<HatAdventureTestsQuests>();
    // The same object is passed twice, once for the blueprints and once for the player's quest
    // cache.
    WinHatAdventureQuestProgressCalculator calculator{events.controller, quests, quests};
    HatAdventureOpenableFeature feature{events.controller};
};

// Both arguments are read as integers and compared for equality, so neither passing the count nor
// falling short of it completes the quest.
TEST(WinHatAdventureLevelActionTest, AQuestCompletesOnExactlyItsCount) {
    WinHatAdventureLevelAction action;
    EXPECT_EQ(action.GetActionId(), "WinHatAdventureLevel");
    EXPECT_TRUE(action.CanComplete("3", "3"));
    EXPECT_FALSE(action.CanComplete("3", "4"));
    EXPECT_FALSE(action.CanComplete("3", "2"));
    // Text that is no number and a missing second value both raise, instead of counting as "not
    // complete".
    EXPECT_THROW(action.CanComplete("three", "3"), Runtime::ArgumentException);
    EXPECT_THROW(action.CanComplete("3", std::nullopt), Runtime::ArgumentException);
}

// The calculator has two sources, the running event's tiles and the pass's cached counter, and the
// larger one wins. The steps move one source at a time to show each of them deciding the result.
TEST(WinHatAdventureQuestProgressCalculatorTest, ProgressIsTheWonLevelsOrTheHigherCounterOfTheBlueprintsQuest) {
    HatAdventureTestsWorld world;
    EXPECT_EQ(world.calculator.GetTargetGameAction(), "WinHatAdventureLevel");
    // With no event running and an empty cache there is nothing to count, so progress is 0 instead
    // of an error, and the feature refuses the action.
    EXPECT_EQ(world.calculator.GetCurrentProgress("q1"), 0);
    EXPECT_FALSE(world.feature.CanHandle("WinHatAdventureLevel"));

    // The 3 counts finished tiles of every kind, reward tiles included, so it is not yet the
    // number of levels won.
    world.AddHatAdventure(3);
    // Level, reward, level: two levels won.
    EXPECT_EQ(world.calculator.GetCurrentProgress("q1"), 2);
    // The player's quest record has an id of its own; the blueprint's id is its QuestId.
    world.quests->quests = {{"q1", "other", 9}, {"record", "q1", 5}};
    // The first record has "q1" as its own id but belongs to quest "other", so its 9 must not be
    // used. The second matches by QuestId, and the higher of 2 won levels and 5 is 5.
    EXPECT_EQ(world.calculator.GetCurrentProgress("q1"), 5);
    world.quests->quests = {{"record", "q1", 1}};
    // A cached counter of 1 lies below the 2 levels won, so the event's count stands and a lagging
    // cache cannot lower the progress.
    EXPECT_EQ(world.calculator.GetCurrentProgress("q1"), 2);
}

// The target comes from the blueprint alone, so no hat adventure is added here.
TEST(WinHatAdventureQuestProgressCalculatorTest, TheTargetIsTheBlueprintsIntegerParameter) {
    HatAdventureTestsWorld world;
    const std::string first = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::string second = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    // The two blueprints differ only in id and parameter: "3" can be read as a target and "many"
    // cannot.
    for (const auto& [id, param] : {std::pair{first, "3"}, std::pair{second, "many"}}) {
        // The reference is used only within its own pass, since the next emplace_back may move the
        // list's elements.
        auto& blueprint = world.quests->blueprints.emplace_back();
        blueprint.SetId(Runtime::Guid::Parse(id));
        blueprint.GameActionId = "WinHatAdventureLevel";
        blueprint.QuestParam = param;
    }
    EXPECT_EQ(world.calculator.GetTargetProgress(first), 3);
    // The quest is the blueprint of that id, whatever the letter case of its text.
    EXPECT_EQ(world.calculator.GetTargetProgress("0F8FAD5B-D9CB-469F-A165-70867728950E"), 3);
    // One id is a well-formed Guid that no blueprint has, the other is no Guid at all. Both must
    // end in the same "not found" error, so a failure to parse the id must not surface as an error
    // of its own.
    for (const std::string missing : {"00000000-0000-0000-0000-000000000009", "q9"}) {
        try {
            world.calculator.GetTargetProgress(missing);
            // Without this line the test would pass silently if nothing were thrown.
            ADD_FAILURE() << "a missing blueprint must raise";
        } catch (const Runtime::InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), "Could not find quest blueprint of id " + missing);
        }
    }
    try {
        // Here the blueprint is found and the failure comes from its parameter, hence a different
        // exception type from the one for a missing quest.
        world.calculator.GetTargetProgress(second);
        ADD_FAILURE() << "a parameter that is no integer must raise";
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Invalid argument type");
    }
}

// CanHandle needs both the exact action text and a running event; the test of the progress above
// covers the case with no event.
TEST(HatAdventureOpenableFeatureTest, HandlesExactlyItsActionWhileAHatAdventureRuns) {
    HatAdventureTestsWorld world;
    // No tile needs to be finished for the feature to open the event.
    SourceEventPtr running = world.AddHatAdventure(0);
    EXPECT_TRUE(world.feature.CanHandle("WinHatAdventureLevel"));
    // The action id is compared with its letter case, unlike the blueprint ids, which match in
    // either case.
    EXPECT_FALSE(world.feature.CanHandle("winhatadventurelevel"));
    EXPECT_FALSE(world.feature.CanHandle("UpgradeHats"));
    auto info = world.feature.CreateStartScreenStateInfo();
    EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::OpenHatAdventure);
    // The id of the running event travels in the state info, and the start-up action tested below
    // compares it with the events that are running.
    EXPECT_EQ(info->EventId, running->Id());
    EXPECT_TRUE(info->SkipCloudSync);
    EXPECT_TRUE(info->SkipSessionRefresh);
    EXPECT_EQ(info->LevelNumber, 0);
}

// The condition has three parts: start-up parameters are present, the entry action is
// OpenHatAdventure, and the id belongs to a running event. After the passing case, each failing
// case changes just one of the last two.
TEST(OpenHatAdventureStartupActionTest, PassesOnlyForTheEntryActionWithARunningEventOfThatId) {
    HatAdventureTestsWorld world;
    SourceEventPtr running = world.AddHatAdventure(0);
    // The second service is left null, as only ConditionPassed and CreateContext are called here.
    StartupActions::OpenHatAdventureStartupAction action({world.events.controller, nullptr});
    // StartupParams is still unset at this point, and the condition has to answer false instead of
    // reading through it.
    EXPECT_FALSE(action.ConditionPassed());
    action.StartupParams = std::make_shared<StartScreen::StartupParams>();
    // Each call replaces the whole state info on the same action, so ConditionPassed has to look
    // at it afresh every time. StartupParams must be set before the first call, because the lambda
    // writes through it.
    auto enter = [&](StartScreen::StartScreenEntryAction entry, Runtime::Guid id) {
        action.StartupParams->StartScreenStateInfo =
            std::make_shared<StartScreen::StartScreenStateInfo>(entry, false, 0, true, id, true);
    };
    enter(StartScreen::StartScreenEntryAction::OpenHatAdventure, running->Id());
    EXPECT_TRUE(action.ConditionPassed());
    auto context = action.CreateContext();
    ASSERT_TRUE(context);
    // The context carries the very event object held by the controller, not an equal copy.
    EXPECT_EQ(context->Event, running);
    EXPECT_FALSE(context->OverridePopupModules);
    // The entry action is right, but no running event has this new id.
    enter(StartScreen::StartScreenEntryAction::OpenHatAdventure, Runtime::Guid::NewGuid());
    EXPECT_FALSE(action.ConditionPassed());
    // The id is right, but the entry action belongs to another screen.
    enter(StartScreen::StartScreenEntryAction::OpenHatShop, running->Id());
    EXPECT_FALSE(action.ConditionPassed());
}

// Only the event controller and the blueprint provider are registered, so resolving the calculator
// must succeed with no IPlayerSeasonPassCacheController in the container.
TEST(HatAdventureEventInstallerTest, TheSeasonPassFindsFreshHatAdventurePiecesWithoutAQuestCache) {
    HatAdventureTestsWorld world;
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(world.events.controller).As<EventController>();
    builder.RegisterInstance(world.quests).As<SeasonPass::ISeasonalBlueprintProvider>();
    ::Brask::Tezra::Events::Wirework::HatAdventureEventInstaller().Install(builder);
    auto container = builder.Build();
    auto calculators = container->ResolveAll<SeasonPass::IQuestProgressCalculator>();
    ASSERT_EQ(calculators.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<WinHatAdventureQuestProgressCalculator>(calculators[0]));
    // A second resolve yields another object, so the calculator must not be registered as a single
    // shared instance.
    EXPECT_NE(calculators[0], container->ResolveAll<SeasonPass::IQuestProgressCalculator>()[0]);
    // The event is added after the calculator was resolved. The calculator still reports 2, so it
    // asks the controller at the time of the call and keeps no event from its construction.
    world.AddHatAdventure(3);
    EXPECT_EQ(calculators[0]->GetCurrentProgress("q1"), 2);
    auto features = container->ResolveAll<SeasonPass::IOpenableFeature>();
    ASSERT_EQ(features.size(), 1u);
    EXPECT_TRUE(features[0]->CanHandle("WinHatAdventureLevel"));
    auto evaluators = container->ResolveAll<SeasonPass::IQuestActionEvaluator>();
    ASSERT_EQ(evaluators.size(), 1u);
    EXPECT_EQ(evaluators[0]->GetActionId(), "WinHatAdventureLevel");
}

// Records the card modifiers it is given and applies none of them, so a test can count what a
// run's preparation registered.
class HatAdventureTestsModifications final : public GameStates::IRunModificationApplier {
public:
    void Initialize() override {}
    // One-shot modifiers are dropped, which keeps the registered list to card modifiers alone.
    void RegisterOneShotModifier(std::shared_ptr<GameStates::IRunModifier>) override {}
    void RegisterBirdCardModifier(std::shared_ptr<GameStates::DeckModifier> modifier) override {
        registered.push_back(std::move(modifier));
    }
    GameStates::CardList ApplyDeckModifiers(GameStates::CardList cards) override { return cards; }
    void Dispose() override {}
    std::vector<std::shared_ptr<GameStates::DeckModifier>> registered;
};

// RegisterCardModifiers does two jobs: it hands the card modifiers to the applier and returns
// whether the run needs a specific card order.
TEST(GameplayStartEventRunInfoGeneratorTest, CardModifiersAreRegisteredInOrderAndOrderingCardsAsksForTheOrder) {
    using HatAdventureModels::Events::RunModifiers::RunModifierType;
    struct Case {
        std::vector<RunModifierType> modifiers;
        size_t registered;
        bool ordered;
    };
    // Overriding and ordering cards registers 2 modifiers and asks for the order. Of
    // DisableDestructoMeter and AllowCards only 1 is registered, with no order asked for. No
    // modifiers at all gives 0 and false.
    for (const Case& c :
         {Case{{RunModifierType::OverrideCards, RunModifierType::OrderCards}, 2, true},
          Case{{RunModifierType::DisableDestructoMeter, RunModifierType::AllowCards}, 1, false}, Case{{}, 0, false}}) {
        HatAdventureModels::Shared::RunSettings settings;
        for (RunModifierType type : c.modifiers) {
            HatAdventureModels::Events::RunModifiers::RunModifier modifier;
            modifier.Type = type;
            settings.RunModifiers.push_back(modifier);
        }
        // A new applier for each case keeps the counts from adding up across cases.
        HatAdventureTestsModifications applier;
        EXPECT_EQ(GameplayStartEventRunInfoGenerator::RegisterCardModifiers(settings, applier), c.ordered);
        EXPECT_EQ(applier.registered.size(), c.registered);
    }
    HatAdventureModels::Events::GameplayTileSettings tile;
    tile.SagaLevelOverride = 12;
    EXPECT_EQ(GameplayStartEventRunInfoGenerator::SagaLevelOverride(tile), 12);
    // Zero means that the tile has no saga level of its own to play, so it comes back as an empty
    // optional and not as level 0.
    tile.SagaLevelOverride = 0;
    EXPECT_EQ(GameplayStartEventRunInfoGenerator::SagaLevelOverride(tile), std::nullopt);
}

// The default event generators and the rest of what any event run is prepared with.
struct HatAdventureTestsRunFakes final : Saga::IThemeResources,
                                         IChapterGenerator,
                                         ILevelGenerator,
                                         Run::IRunConfigFromPlayerProgressFactory {
    // Any id yields a theme carrying that id, so the "Bamboo" set on the tiles below is always
    // found.
    std::shared_ptr<const Saga::ThemeDefinition> TryGetTheme(const std::string& id) override {
        auto theme = std::make_shared<Saga::ThemeDefinition>();
        theme->ThemeId = id;
        return theme;
    }
    std::shared_ptr<Saga::ChapterDefinition> Generate(const RunEventSetupData&, const Saga::ThemeDefinition&,
                                                      SeededRandom&) override {
        auto chapter = std::make_shared<Saga::ChapterDefinition>();
        chapter->ID = "generated";
        return chapter;
    }
    std::shared_ptr<Saga::LevelDefinition> Generate(const RunEventSetupData& setup, const Saga::ThemeDefinition&,
                                                    SeededRandom&, std::vector<SeededRandom>&) override {
        // Each generated level leaves its event definition here, which lets a test tell a
        // generated run from one that took its level from the saga.
        definitions.push_back(setup.eventDefinition);
        auto level = std::make_shared<Saga::LevelDefinition>();
        level->ID = "generated";
        return level;
    }
    std::shared_ptr<const Run::RunConfig> Create(const Run::StartRunInfo&) override {
        return std::make_shared<Run::RunConfig>();
    }
    std::vector<std::shared_ptr<const EventDefinition>> definitions;
};

// One chapter "C1" of twelve Normal levels "L1" to "L12".
std::shared_ptr<const Saga::LevelCatalogue> HatAdventureTestsCatalogue() {
    // The catalogue reads its data by path, so each path named in the chapter or the metadata must
    // be added to this loader.
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    std::string metadata;
    std::string levels;
    for (int i = 1; i <= 12; ++i) {
        const std::string id = "L" + std::to_string(i);
        // The chapter lists levels by path while the metadata lists them by ID, both in the same
        // order. For i = 2 this appends , "Levels/L2" and the next line appends , {"ID": "L2"}.
        levels += std::string(i > 1 ? ", " : "") + "\"Levels/" + id + "\"";
        metadata += std::string(i > 1 ? ", " : "") + R"({"ID": ")" + id + R"("})";
        loader->Add("Levels/" + id, R"({"ID": ")" + id + R"(", "m_runType": 0, "m_roomDefinitions": [{}]})");
    }
    loader->Add("Chapters/C1", R"({"ID": "C1", "LevelDefinitions": [)" + levels + "]}");
    loader->Add("ReferenceFiles/Levels/LevelMetadata",
                R"({"Chapters": ["Chapters/C1"], "ChapterIndexOffset": [0], "Metadata": [)" + metadata + "]}");
    // Level zero has a path of its own and is not part of the chapter, so the numbers 1 to 12 stay
    // those of C1.
    loader->Add(Saga::LevelCatalogue::kLevelZeroPath, R"({"ID": "L0", "m_roomDefinitions": [{}]})");
    loader->Add("ReferenceFiles/Levels/ThemeDefinitionCollection", R"({"Themes": []})");
    return std::make_shared<Saga::LevelCatalogue>(loader);
}

// Prepares two tiles of one event with the same services: tile 2 takes its level from the
// catalogue, tile 0 from the generator. Comparing the two shows that nothing of the first run
// leaks into the second.
TEST(GameplayStartEventRunInfoGeneratorTest, ATilesRunPlaysItsSagaLevelWithItsCardOrderAndKnowsItsTile) {
    using HatAdventureModels::Events::RunModifiers::RunModifierType;
    HatAdventureTestsWorld world;
    SourceEventPtr added = world.AddHatAdventure(0);
    auto event = added->ToEvent<HatAdventureModels::Events::GameplayEventConfiguration>();
    // Tile 0 is a level of its own; tile 2 plays saga level 12 with its cards overridden and ordered.
    auto configuration = event.Configuration();
    // Only tiles 0 and 2 are touched, since tile 1 is the reward and its RunSettings is empty. The
    // edits go through the shared configuration, so the event passed to the generator sees them.
    for (size_t i : {size_t(0), size_t(2)}) {
        (*configuration->Tiles)[i].RunSettings->Themes = {"Bamboo"};
        (*configuration->Tiles)[i].RunSettings->TerrainSeeds = {5};
        (*configuration->Tiles)[i].RunSettings->ContentSeeds = {6};
    }
    (*configuration->Tiles)[2].SagaLevelOverride = 12;
    for (RunModifierType type : {RunModifierType::OverrideCards, RunModifierType::OrderCards}) {
        HatAdventureModels::Events::RunModifiers::RunModifier modifier;
        modifier.Type = type;
        (*configuration->Tiles)[2].RunSettings->RunModifiers.push_back(modifier);
    }

    // One object fills the theme, chapter, level and run config roles, so its definitions list
    // covers both runs.
    auto fakes = std::make_shared<HatAdventureTestsRunFakes>();
    auto modifications = std::make_shared<HatAdventureTestsModifications>();
    GameplayStartEventRunInfoGenerator::Services services;
    services.Preparation.levelResources = fakes;
    services.Preparation.levelGenerator = [fakes] { return fakes; };
    services.Preparation.chapterGenerator = [fakes] { return fakes; };
    services.Preparation.eventCardProviderFactory = [](const std::shared_ptr<GameStates::StartEventRunInfo>&) {
        return std::shared_ptr<Run::IRunDeckProvider>();
    };
    services.Preparation.serverTime = std::make_shared<Commons::ServerTime::MockServerTime>(0);
    services.Preparation.runConfigFactory = fakes;
    services.SagaLevels = HatAdventureTestsCatalogue();
    services.RunModifications = modifications;

    auto saga = GameplayStartEventRunInfoGenerator::PrepareGameplayEventRun(event, 2, services);
    ASSERT_NE(saga, nullptr);
    ASSERT_NE(saga->LevelDefinition, nullptr);
    // The level gets an ID built from the saga number, 12, in place of the catalogue's own "L12".
    EXPECT_EQ(saga->LevelDefinition->ID, "eventrun-sagalevel-12");
    EXPECT_TRUE(saga->UseSpecificCardOrder);
    EXPECT_EQ(saga->EventTileIndex, 2);
    EXPECT_EQ(modifications->registered.size(), 2u);
    // The level generator was not called at all for the saga tile.
    EXPECT_TRUE(fakes->definitions.empty());

    auto generated = GameplayStartEventRunInfoGenerator::PrepareGameplayEventRun(event, 0, services);
    ASSERT_NE(generated->LevelDefinition, nullptr);
    EXPECT_EQ(generated->LevelDefinition->ID, "generated");
    // The card order belongs to the run of tile 2 and must not carry over to this one.
    EXPECT_FALSE(generated->UseSpecificCardOrder);
    EXPECT_EQ(generated->EventTileIndex, 0);
    // Just one level has been generated over both runs, the one for tile 0.
    ASSERT_EQ(fakes->definitions.size(), 1u);
    EXPECT_EQ(fakes->definitions[0]->EventId, event.Id().ToString());
    // Index 1 lies within the list of four tiles but is the reward, so it counts as out of range
    // for a run.
    EXPECT_THROW(GameplayStartEventRunInfoGenerator::PrepareGameplayEventRun(event, 1, services),
                 Runtime::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Brask::Tezra::Events::GameplayEvent::Testing
