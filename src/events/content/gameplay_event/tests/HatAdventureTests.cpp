// The hat adventure's season-pass pieces: the quest judge, the quest progress read from the
// running hat adventure and the pass's cache, the feature a quest's go-to opens, and the start-up
// action that opens the event's popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "events/content/gameplay_event/GameplayStartEventRunInfoGenerator.h"
#include "events/content/gameplay_event/HatAdventureSeasonPass.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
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
#include "season_pass/standins/SeasonPassStartScreen.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events::GameplayEvent::Testing {
namespace {

namespace HatAdventureModels = ::Brask::Tezra::GameServer::Common::Models;
using HatAdventureModels::Events::EventType;

class HatAdventureTestsQuests final : public SeasonPass::ISeasonalBlueprintProvider,
                                      public SeasonPass::IPlayerSeasonPassCacheController {
public:
    Runtime::Task<void> GetUpdatesAsync() override { return Runtime::CompletedTask(); }
    std::optional<Runtime::DateTime> CurrentEndTime() override { return std::nullopt; }
    std::vector<SeasonPass::SeasonPassQuestBlueprint> GetCurrentQuests() override { return blueprints; }
    bool TryGetQuests() override { return !quests.empty(); }
    Runtime::Task<void> RefreshAsync(Runtime::CancellationToken) override { return Runtime::CompletedTask(); }
    std::vector<SeasonPass::PlayerSeasonPassQuest> GetQuests() override { return quests; }
    std::vector<SeasonPass::SeasonPassQuestBlueprint> blueprints;
    std::vector<SeasonPass::PlayerSeasonPassQuest> quests;
};

struct HatAdventureTestsWorld {
    HatAdventureTestsWorld() { RegisterEventDataComponents(); }

    // A running hat adventure whose tiles are level, reward, level, level with `completed` of them done.
    SourceEventPtr AddHatAdventure(int32_t completed) {
        auto configuration = std::make_shared<HatAdventureModels::Events::GameplayTOFEvolutionEventConfiguration>();
        for (char c : std::string("LRLL")) {
            HatAdventureModels::Events::GameplayTileSettings tile;
            if (c == 'L') tile.RunSettings.emplace();
            else tile.Reward.emplace();
            configuration->Tiles.push_back(tile);
        }
        SourceEventPtr added = events.Add(EventType::GameplayTOFEvolutionEvent);
        auto typed = added->ToEvent<HatAdventureModels::Events::GameplayTOFEvolutionEventConfiguration>();
        typed.SetConfiguration(configuration);
        auto stored = std::make_shared<const HatAdventureModels::Events::Event>(typed);
        events.source->active.back() = stored;
        events.Update();
        events.controller->GetEventDataComponent<IGameplayChallengeEventData>(*stored)->CompletedLevels() = completed;
        return stored;
    }

    Events::Testing::ContentEvents events;
    std::shared_ptr<HatAdventureTestsQuests> quests = std::make_shared<HatAdventureTestsQuests>();
    WinHatAdventureQuestProgressCalculator calculator{events.controller, quests, quests};
    HatAdventureOpenableFeature feature{events.controller};
};

TEST(WinHatAdventureLevelActionTest, AQuestCompletesOnExactlyItsCount) {
    WinHatAdventureLevelAction action;
    EXPECT_EQ(action.GetActionId(), "WinHatAdventureLevel");
    EXPECT_TRUE(action.CanComplete("3", "3"));
    EXPECT_FALSE(action.CanComplete("3", "4"));
    EXPECT_FALSE(action.CanComplete("3", "2"));
    EXPECT_THROW(action.CanComplete("three", "3"), Runtime::ArgumentException);
    EXPECT_THROW(action.CanComplete("3", std::nullopt), Runtime::ArgumentException);
}

TEST(WinHatAdventureQuestProgressCalculatorTest, ProgressIsTheWonLevelsOrTheHigherCounterOfTheBlueprintsQuest) {
    HatAdventureTestsWorld world;
    EXPECT_EQ(world.calculator.GetTargetGameAction(), "WinHatAdventureLevel");
    EXPECT_EQ(world.calculator.GetCurrentProgress("q1"), 0);
    EXPECT_FALSE(world.feature.CanHandle("WinHatAdventureLevel"));

    world.AddHatAdventure(3);
    // Level, reward, level: two levels won.
    EXPECT_EQ(world.calculator.GetCurrentProgress("q1"), 2);
    // The player's quest record has an id of its own; the blueprint's id is its QuestId.
    world.quests->quests = {{"q1", "other", 9}, {"record", "q1", 5}};
    EXPECT_EQ(world.calculator.GetCurrentProgress("q1"), 5);
    world.quests->quests = {{"record", "q1", 1}};
    EXPECT_EQ(world.calculator.GetCurrentProgress("q1"), 2);
}

TEST(WinHatAdventureQuestProgressCalculatorTest, TheTargetIsTheBlueprintsIntegerParameter) {
    HatAdventureTestsWorld world;
    world.quests->blueprints = {{"q1", "WinHatAdventureLevel", "3"}, {"q2", "WinHatAdventureLevel", "many"}};
    EXPECT_EQ(world.calculator.GetTargetProgress("q1"), 3);
    try {
        world.calculator.GetTargetProgress("q9");
        ADD_FAILURE() << "a missing blueprint must raise";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Could not find quest blueprint of id q9");
    }
    try {
        world.calculator.GetTargetProgress("q2");
        ADD_FAILURE() << "a parameter that is no integer must raise";
    } catch (const Runtime::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Invalid argument type");
    }
}

TEST(HatAdventureOpenableFeatureTest, HandlesExactlyItsActionWhileAHatAdventureRuns) {
    HatAdventureTestsWorld world;
    SourceEventPtr running = world.AddHatAdventure(0);
    EXPECT_TRUE(world.feature.CanHandle("WinHatAdventureLevel"));
    EXPECT_FALSE(world.feature.CanHandle("winhatadventurelevel"));
    EXPECT_FALSE(world.feature.CanHandle("UpgradeHats"));
    auto info = world.feature.CreateStartScreenStateInfo();
    EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::OpenHatAdventure);
    EXPECT_EQ(info->EventId, running->Id());
    EXPECT_TRUE(info->SkipCloudSync);
    EXPECT_TRUE(info->SkipSessionRefresh);
    EXPECT_EQ(info->LevelNumber, 0);
}

TEST(OpenHatAdventureStartupActionTest, PassesOnlyForTheEntryActionWithARunningEventOfThatId) {
    HatAdventureTestsWorld world;
    SourceEventPtr running = world.AddHatAdventure(0);
    StartupActions::OpenHatAdventureStartupAction action({world.events.controller, nullptr});
    EXPECT_FALSE(action.ConditionPassed());
    action.StartupParams = std::make_shared<StartScreen::StartupParams>();
    auto enter = [&](StartScreen::StartScreenEntryAction entry, Runtime::Guid id) {
        action.StartupParams->StartScreenStateInfo =
            std::make_shared<StartScreen::StartScreenStateInfo>(entry, false, 0, true, id, true);
    };
    enter(StartScreen::StartScreenEntryAction::OpenHatAdventure, running->Id());
    EXPECT_TRUE(action.ConditionPassed());
    auto context = action.CreateContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->Event, running);
    EXPECT_FALSE(context->OverridePopupModules);
    enter(StartScreen::StartScreenEntryAction::OpenHatAdventure, Runtime::Guid::NewGuid());
    EXPECT_FALSE(action.ConditionPassed());
    enter(StartScreen::StartScreenEntryAction::OpenHatShop, running->Id());
    EXPECT_FALSE(action.ConditionPassed());
}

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
    EXPECT_NE(calculators[0], container->ResolveAll<SeasonPass::IQuestProgressCalculator>()[0]);
    world.AddHatAdventure(3);
    EXPECT_EQ(calculators[0]->GetCurrentProgress("q1"), 2);
    auto features = container->ResolveAll<SeasonPass::IOpenableFeature>();
    ASSERT_EQ(features.size(), 1u);
    EXPECT_TRUE(features[0]->CanHandle("WinHatAdventureLevel"));
    auto evaluators = container->ResolveAll<SeasonPass::IQuestActionEvaluator>();
    ASSERT_EQ(evaluators.size(), 1u);
    EXPECT_EQ(evaluators[0]->GetActionId(), "WinHatAdventureLevel");
}

class HatAdventureTestsModifications final : public GameStates::IRunModificationApplier {
public:
    void Initialize() override {}
    void RegisterOneShotModifier(std::shared_ptr<GameStates::IRunModifier>) override {}
    void RegisterBirdCardModifier(std::shared_ptr<GameStates::DeckModifier> modifier) override {
        registered.push_back(std::move(modifier));
    }
    GameStates::CardList ApplyDeckModifiers(GameStates::CardList cards) override { return cards; }
    void Dispose() override {}
    std::vector<std::shared_ptr<GameStates::DeckModifier>> registered;
};

TEST(GameplayStartEventRunInfoGeneratorTest, CardModifiersAreRegisteredInOrderAndOrderingCardsAsksForTheOrder) {
    using HatAdventureModels::Events::RunModifiers::RunModifierType;
    struct Case {
        std::vector<RunModifierType> modifiers;
        size_t registered;
        bool ordered;
    };
    for (const Case& c :
         {Case{{RunModifierType::OverrideCards, RunModifierType::OrderCards}, 2, true},
          Case{{RunModifierType::DisableDestructoMeter, RunModifierType::AllowCards}, 1, false}, Case{{}, 0, false}}) {
        HatAdventureModels::Shared::RunSettings settings;
        for (RunModifierType type : c.modifiers) {
            HatAdventureModels::Events::RunModifiers::RunModifier modifier;
            modifier.Type = type;
            settings.RunModifiers.push_back(modifier);
        }
        HatAdventureTestsModifications applier;
        EXPECT_EQ(GameplayStartEventRunInfoGenerator::RegisterCardModifiers(settings, applier), c.ordered);
        EXPECT_EQ(applier.registered.size(), c.registered);
    }
    HatAdventureModels::Events::GameplayTileSettings tile;
    tile.SagaLevelOverride = 12;
    EXPECT_EQ(GameplayStartEventRunInfoGenerator::SagaLevelOverride(tile), 12);
    tile.SagaLevelOverride = 0;
    EXPECT_EQ(GameplayStartEventRunInfoGenerator::SagaLevelOverride(tile), std::nullopt);
}

}  // namespace
}  // namespace Brask::Tezra::Events::GameplayEvent::Testing
