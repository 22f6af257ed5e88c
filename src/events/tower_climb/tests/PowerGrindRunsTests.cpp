/*
 * Follows a climb's run from its floor settings to the moment it is handed over for play, then
 * covers the pickups, the event's playability and the rule-breaking lookup. Fakes supply level
 * generation, the run glue, the info bar and the reward animation, and record what they are given
 * so that counts and pointers can be compared. The opener tests share one event data object with
 * the controller and look at it inside the play callback, because the order of the opener's steps
 * matters there. The evaluator and rule-breaking tests use a real event controller, and make their
 * events run in it before they read their data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "events/content/power_grind/PowerGrindRunGlue.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "events/tower_climb/PowerGrindEventEvaluatorFactory.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rule_breaking/PowerGrindRunningRuleBreakingEvents.h"
#include "events/tower_climb/runs/PowerGrindEventEvaluator.h"
#include "events/tower_climb/runs/PowerGrindEventRunInfoProvider.h"
#include "events/tower_climb/runs/PowerGrindLevelOpener.h"
#include "events/tower_climb/runs/PowerGrindRunPickupCollectedHandler.h"
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "analytics/context/IAnalyticsContextService.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "events/core/analytics/PowerGrindRunAnalyticsContext.h"
#include "game/birds/BossStates.h"
#include "game/birds/RunConfig.h"
#include "game/deck/tests/TextAssets.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/tests/LevelTestSupport.h"
#include "player/sections/game/birds/RunSeed.h"
#include "rewards/conversion/RewardConversion.h"
#include "saga/levels/LevelCatalogue.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/run_modifiers/RunModifier.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

using RunsModifierType = TowerClimbTestModels::Events::RunModifiers::RunModifierType;

// Keeps the card modifiers in the order they arrive and returns the cards unchanged, so a test can
// see how far the registration went.
class PowerGrindRunsApplier final : public GameStates::IRunModificationApplier {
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

TEST(PowerGrindRunCardOrderTest, CardModifiersAreRegisteredUpToTheFirstOrderCards) {
    struct Case {
        std::vector<RunsModifierType> modifiers;
        size_t registered;
        bool specificOrder;
    };
    // Registration walks the list and stops after the first OrderCards: with OrderCards in front
    // of OverrideCards one modifier is registered, the other way round two. DisableDestructoMeter
    // is not a card modifier and is passed over, which is why the last case expects 1 and not 2.
    const std::vector<Case> cases = {
        {{}, 0, false},
        {{RunsModifierType::OverrideCards, RunsModifierType::OrderCards}, 2, true},
        {{RunsModifierType::OrderCards, RunsModifierType::OverrideCards}, 1, true},
        {{RunsModifierType::OverrideCards, RunsModifierType::AllowCards}, 2, false},
        {{RunsModifierType::DisableDestructoMeter, RunsModifierType::DisallowCards}, 1, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        TowerClimbTestModels::Shared::RunSettings settings;
        for (RunsModifierType type : cases[i].modifiers) {
            TowerClimbTestModels::Events::RunModifiers::RunModifier modifier;
            modifier.Type = type;
            // The card modifiers get a comma-separated list of birds; the meter modifier is left
            // without data.
            if (type != RunsModifierType::DisableDestructoMeter) modifier.Data = "Red,Blue";
            settings.RunModifiers.push_back(modifier);
        }
        // A new applier for each case keeps the counts from adding up across the cases.
        PowerGrindRunsApplier applier;
        EXPECT_EQ(PowerGrindLevelOpener::HasSpecificCardOrder(settings, applier), cases[i].specificOrder) << i;
        EXPECT_EQ(applier.registered.size(), cases[i].registered) << i;
    }
    // A floor without an override gives an empty optional, which keeps it apart from a floor that
    // names a level.
    TowerClimbTestModels::Events::Floor floor;
    EXPECT_FALSE(PowerGrindLevelOpener::SagaLevelOverride(floor).has_value());
    floor.SagaLevelOverride = 12;
    EXPECT_EQ(PowerGrindLevelOpener::SagaLevelOverride(floor), 12);
}

// Records what each floor's run-side pieces were made with.
class PowerGrindRunsGlue final : public IPowerGrindRunGlueFactory {
public:
    std::shared_ptr<GameStates::IRunLogic> CreateRunLogic(const PowerGrindRunGlueServices& services) override {
        // This stores a copy of the services as they are at the time of the call. The other two
        // factory methods record nothing, so one built description adds one entry.
        seen.push_back(services);
        return logic;
    }
    std::shared_ptr<GameStates::IGameRunChangeEventHandler> CreateGameRunChangeHandler(
        const PowerGrindRunGlueServices&) override {
        return change;
    }
    std::shared_ptr<GameStates::IRunLeaveHandler> CreateRunLeaveHandler(const PowerGrindRunGlueServices&) override {
        return leave;
    }
    std::vector<PowerGrindRunGlueServices> seen;
    // The same three objects are handed out at each call, so a test can compare the pointers in
    // the description with these.
    std::shared_ptr<GameStates::IRunLogic> logic = std::make_shared<GameStates::IRunLogic>();
    std::shared_ptr<GameStates::IGameRunChangeEventHandler> change =
        std::make_shared<GameStates::IGameRunChangeEventHandler>();
    std::shared_ptr<GameStates::IRunLeaveHandler> leave = std::make_shared<GameStates::IRunLeaveHandler>();
};

TEST(PowerGrindEventRunInfoProviderTest, TheDescriptionCarriesTheClimbsPiecesLevelAndPermissions) {
    auto definition = std::make_shared<Events::EventDefinition>();
    definition->EventId = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    definition->SpellsAllowed = true;
    definition->PickYourFlock = true;
    definition->PickYourFlockAmount = 4;
    definition->RestartAllowed = true;
    definition->ShuffleAllowed = false;
    auto glue = std::make_shared<PowerGrindRunsGlue>();
    PowerGrindRunGlueServices services;
    services.Event = MakeTowerClimbTestEvent({});
    // The 3 is the climb's level; it comes back as the text "3" under level_id in the metadata.
    PowerGrindEventRunInfoProvider provider(services, 3, std::make_shared<Run::Testing::TextAssets>(), nullptr, glue);

    const auto info = provider.Get(Events::RunEventSetupData{definition, {1}, {2}});
    EXPECT_EQ(info->EventId, definition->EventId);
    EXPECT_EQ(info->EventType, GameStates::EventRunType::PowerGrind);
    EXPECT_EQ(std::get<std::string>(info->Metadata.at("level_id")), "3");
    EXPECT_EQ(info->RunLogic, glue->logic);
    EXPECT_EQ(info->GameRunChangeHandler, glue->change);
    EXPECT_EQ(info->RunLeaveHandler, glue->leave);
    EXPECT_TRUE(info->CanSelectSpells);
    EXPECT_EQ(info->PickYourFlockAmount, 4);
    EXPECT_TRUE(info->RestartAllowed);
    EXPECT_FALSE(info->ShuffleAllowed);
    ASSERT_NE(info->RunPickupHandler, nullptr);
    ASSERT_EQ(glue->seen.size(), 1u);
    // The services built by the test carry no pickup handler. The provider therefore has to make
    // the handler and put it into the services before it asks the glue for the run logic, or the
    // copy seen here would lack it.
    EXPECT_EQ(glue->seen[0].RunPickupHandler, info->RunPickupHandler) << "the glue sees the run's pickup handler";
    EXPECT_EQ(glue->seen[0].Event, services.Event);

    // The glue is left out here. Building the provider still works, and the exception comes from
    // Get.
    PowerGrindEventRunInfoProvider unwired(services, 3, nullptr, nullptr);
    EXPECT_THROW(unwired.Get(Events::RunEventSetupData{definition, {1}, {2}}), Runtime::InvalidOperationException);
}

// The default event generators and the rest of what any event run is prepared with.
struct PowerGrindRunsFakes final : Saga::IThemeResources,
                                   Events::IChapterGenerator,
                                   Events::ILevelGenerator,
                                   Run::IRunConfigFromPlayerProgressFactory {
    // Any id resolves to a theme that carries it, so a run cannot stop here because its theme is
    // unknown.
    std::shared_ptr<const Saga::ThemeDefinition> TryGetTheme(const std::string& id) override {
        auto theme = std::make_shared<Saga::ThemeDefinition>();
        theme->ThemeId = id;
        return theme;
    }
    // The level overload below has the same name and is told apart by the extra list of random
    // generators it takes.
    std::shared_ptr<Saga::ChapterDefinition> Generate(const Events::RunEventSetupData&, const Saga::ThemeDefinition&,
                                                      Events::SeededRandom&) override {
        auto chapter = std::make_shared<Saga::ChapterDefinition>();
        chapter->ID = "generated";
        return chapter;
    }
    std::shared_ptr<Saga::LevelDefinition> Generate(const Events::RunEventSetupData& setup,
                                                    const Saga::ThemeDefinition&, Events::SeededRandom&,
                                                    std::vector<Events::SeededRandom>&) override {
        // Only the level generator records its input. The size of this list is therefore the
        // number of generated levels, and its entries show the seeds the opener derived.
        setups.push_back(setup);
        auto level = std::make_shared<Saga::LevelDefinition>();
        level->ID = "generated";
        return level;
    }
    std::shared_ptr<const Run::RunConfig> Create(const Run::StartRunInfo&) override {
        return std::make_shared<Run::RunConfig>();
    }
    std::vector<Events::RunEventSetupData> setups;
};

// One chapter "C1" of twelve levels "L1" to "L12".
std::shared_ptr<const Saga::LevelCatalogue> PowerGrindRunsCatalogue() {
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    std::string metadata;
    std::string levels;
    // One pass builds both lists, with the comma written in front of each entry but the first:
    // after i = 2 the level list reads "Levels/L1", "Levels/L2". It runs up to 12 because the
    // opener test sends a floor to saga level 12.
    for (int i = 1; i <= 12; ++i) {
        const std::string id = "L" + std::to_string(i);
        levels += std::string(i > 1 ? ", " : "") + "\"Levels/" + id + "\"";
        metadata += std::string(i > 1 ? ", " : "") + R"({"ID": ")" + id + R"("})";
        loader->Add("Levels/" + id, R"({"ID": ")" + id + R"(", "m_runType": 0, "m_roomDefinitions": [{}]})");
    }
    // The chapter names its levels by asset path while the metadata names them by ID. Both need
    // the finished strings, so they are added after the loop.
    loader->Add("Chapters/C1", R"({"ID": "C1", "LevelDefinitions": [)" + levels + "]}");
    loader->Add("ReferenceFiles/Levels/LevelMetadata",
                R"({"Chapters": ["Chapters/C1"], "ChapterIndexOffset": [0], "Metadata": [)" + metadata + "]}");
    loader->Add(Saga::LevelCatalogue::kLevelZeroPath, R"({"ID": "L0", "m_roomDefinitions": [{}]})");
    loader->Add("ReferenceFiles/Levels/ThemeDefinitionCollection", R"({"Themes": []})");
    return std::make_shared<Saga::LevelCatalogue>(loader);
}

// Prepares an opener's services around a climb of three floors for red. The first floor is
// generated from seeds, and the second plays a saga level with a card order. The test then changes
// the data, the event or the services to reach the cases that fail.
class PowerGrindLevelOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto floors = TowerClimbTestPlainFloors(3);
        event = MakeTowerClimbTestEvent({MakeTowerClimbTestChapter("red", floors)});
        auto& chapter = event->Configuration()->BirdChapters->front();
        for (auto& [key, floor] : *chapter.Floors) {
            // The settings are copied before they are changed. The card order added to the second
            // floor further down can then not reach another floor through a shared object.
            auto settings = std::make_shared<TowerClimbTestModels::Shared::RunSettings>(*floor.RunSettings);
            settings->Themes = {"Bamboo"};
            settings->BaseSeed = 100;
            settings->TerrainSeeds = {5, 9};
            floor.RunSettings = settings;
        }
        // Floor keys start at 1, so this is the floor a bird plays at level 1.
        chapter.Floors->at(2).SagaLevelOverride = 12;
        TowerClimbTestModels::Events::RunModifiers::RunModifier order;
        order.Type = RunsModifierType::OrderCards;
        order.Data = "Red";
        chapter.Floors->at(2).RunSettings->RunModifiers.push_back(order);
        data->SelectedBird = "red";
        controller = std::make_shared<PowerGrindProgressionController>(event, data, clock, multiplier);

        services.ProgressionController = controller;
        services.RewardMapper = mapper;
        services.AnalyticsContextService = contexts;
        services.RewardMerger = std::make_shared<Rewards::RewardMerger>(nullptr);
        services.BossStateController = std::make_shared<Run::BossStateController>(nullptr, nullptr);
        // One fake serves as theme source, chapter generator, level generator and run config
        // factory, so a single object holds the record of the preparation.
        services.Preparation.levelResources = fakes;
        // This lambda, the next one and the play callback hold a pointer to the fixture, so an
        // opener made from these services must not be used after the fixture is gone.
        services.Preparation.levelGenerator = [this] { return fakes; };
        services.Preparation.chapterGenerator = [this] { return fakes; };
        services.Preparation.eventCardProviderFactory = [](const std::shared_ptr<GameStates::StartEventRunInfo>&) {
            return std::shared_ptr<Run::IRunDeckProvider>();
        };
        services.Preparation.serverTime = std::make_shared<Commons::ServerTime::MockServerTime>(0);
        services.Preparation.runConfigFactory = fakes;
        services.SagaLevels = PowerGrindRunsCatalogue();
        services.RunModifications = applier;
        services.AssetLoader = std::make_shared<Run::Testing::TextAssets>();
        services.RunGlue = glue;
        // This runs at the moment of the hand-over and so sees what the opener has done up to
        // then. A check after StartRun returned could not tell whether the started mark, the
        // attempt and the analytics context were there before the play began.
        services.PlayEventRun = [this](std::shared_ptr<GameStates::StartEventRunInfo> info) {
            EXPECT_TRUE(data->HasStartedRun) << "the run is marked as started before it is played";
            // The attempts are summed over the levels because the second run belongs to another
            // floor: one start on each of two floors gives the sums 1 and then 2.
            int32_t attempts = 0;
            for (const auto& [level, count] : data->LevelAttempts) attempts += count;
            attemptsSeen.push_back(attempts);
            EXPECT_TRUE(contexts->HasContext<Tezra::PowerGrind::Analytics::PowerGrindRunAnalyticsContext>());
            played.push_back(std::move(info));
        };
    }

    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = MakeTowerClimbTestMapper();
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Events::PowerGrindEventData> data = std::make_shared<Events::PowerGrindEventData>();
    std::shared_ptr<TowerClimbTestEvent> event;
    std::shared_ptr<PowerGrindProgressionController> controller;
    std::shared_ptr<PowerGrindRunsFakes> fakes = std::make_shared<PowerGrindRunsFakes>();
    std::shared_ptr<PowerGrindRunsApplier> applier = std::make_shared<PowerGrindRunsApplier>();
    std::shared_ptr<PowerGrindRunsGlue> glue = std::make_shared<PowerGrindRunsGlue>();
    std::shared_ptr<::Brask::Tezra::Analytics::AnalyticsContextService> contexts =
        std::make_shared<::Brask::Tezra::Analytics::AnalyticsContextService>();
    PowerGrindLevelOpener::Services services;
    // The attempts counted over all levels when each run was handed over.
    std::vector<int32_t> attemptsSeen;
    std::vector<std::shared_ptr<GameStates::StartEventRunInfo>> played;
};

TEST_F(PowerGrindLevelOpenerTest, AFloorsRunIsGeneratedFromItsSeedsOrPlaysItsSagaLevel) {
    PowerGrindLevelOpener opener(services);
    // The test has set no level for red, so the first floor is played: level 0, floor key 1.
    opener.StartRun(event);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->LevelDefinition->ID, "generated");
    EXPECT_EQ(std::get<std::string>(played[0]->Metadata.at("level_id")), "0");
    EXPECT_EQ(played[0]->EventTileIndex, 0);
    EXPECT_FALSE(played[0]->UseSpecificCardOrder);
    ASSERT_EQ(fakes->setups.size(), 1u);
    using Game::Birds::RunSeed;
    EXPECT_EQ(fakes->setups[0].eventDefinition->EventId, event->Id().ToString());
    // Base seed 100 and terrain seeds 5 and 9 become the texts "1005" and "1009", and the hashes
    // of these texts are the seeds. They keep the order of the floor's list.
    EXPECT_EQ(fakes->setups[0].terrainSeeds,
              (std::vector<int32_t>{RunSeed::GetHashFromString("1005"), RunSeed::GetHashFromString("1009")}));
    EXPECT_EQ(fakes->setups[0].contentSeeds, std::vector<int32_t>{RunSeed::GetHashFromString("51000")});
    // Starting a run is enough to begin the cooldown; no loss is needed.
    EXPECT_GT(data->BirdProgressions->front().CooldownTimeStamp, clock->now);

    // The second floor names saga level 12 and orders the cards.
    data->BirdProgressions->front().Level = 1;
    // Levels count from 0 and floors from 1, so level 1 plays floor 2. The clock has not moved
    // since the first start and the bird is still cooling down, yet the run is played: StartRun
    // does not refuse a run for that, so a caller has to look at the bird's state itself.
    opener.StartRun(event);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(attemptsSeen, (std::vector<int32_t>{1, 2})) << "each start counts its attempt before the run is played";
    EXPECT_EQ(played[1]->LevelDefinition->ID, "eventrun-sagalevel-12");
    EXPECT_EQ(std::get<std::string>(played[1]->Metadata.at("level_id")), "1");
    EXPECT_EQ(played[1]->EventTileIndex, 1);
    EXPECT_TRUE(played[1]->UseSpecificCardOrder);
    // Both runs went through this applier. The first floor added nothing, so the one entry is the
    // OrderCards of the second.
    EXPECT_EQ(applier->registered.size(), 1u);
    EXPECT_EQ(fakes->setups.size(), 1u) << "a saga level is not generated";

    // Past the last floor nothing starts and nothing changes.
    data->BirdProgressions->front().Level = 3;
    // The starts above left this flag true, so it is cleared first to show that the failing call
    // does not set it. Level 3 would need floor key 4, and the climb ends at 3.
    data->HasStartedRun = false;
    EXPECT_THROW(opener.StartRun(event), Runtime::InvalidOperationException);
    EXPECT_FALSE(data->HasStartedRun);
    EXPECT_EQ(played.size(), 2u);

    // Without the run glue nothing starts either.
    data->BirdProgressions->front().Level = 0;
    services.RunGlue = nullptr;
    // The flag is still false from the case above, so this also shows that the absent glue is
    // noticed before the run is marked as started.
    PowerGrindLevelOpener unwired(services);
    EXPECT_THROW(unwired.StartRun(event), Runtime::InvalidOperationException);
    EXPECT_FALSE(data->HasStartedRun);

    // Nor for a floor without run settings: no run is marked as started and no cooldown begins.
    data->BirdProgressions->front().CooldownTimeStamp = Runtime::DateTime::MinValue();
    // The level is 0 again, so key 1 is the floor about to be started. The timestamp went back to
    // the minimum because the earlier starts had moved it; finding the minimum again afterwards
    // shows that no cooldown was begun.
    event->Configuration()->BirdChapters->front().Floors->at(1).RunSettings = nullptr;
    EXPECT_THROW(opener.StartRun(event), Runtime::InvalidOperationException);
    EXPECT_FALSE(data->HasStartedRun);
    EXPECT_EQ(data->BirdProgressions->front().CooldownTimeStamp, Runtime::DateTime::MinValue());
    EXPECT_EQ(played.size(), 2u);
}

// Keeps the old and new values in call order. It gives back null for the icon and the label, so
// the handler has to work with a bar that has no art.
class PowerGrindRunsInfoBar final : public IPowerGrindRunPickupInfoBar {
public:
    void UpdateBarValue(int32_t previousValue, int32_t newValue, const TowerClimbTestQuantity&) override {
        updates.emplace_back(previousValue, newValue);
    }
    Engine::GameObject* CreateIconArt(const TowerClimbTestQuantity& reward) override {
        icons.push_back(reward);
        return nullptr;
    }
    Engine::Transform* CounterLabelTransform() const override { return nullptr; }
    std::vector<std::pair<int32_t, int32_t>> updates;
    std::vector<TowerClimbTestQuantity> icons;
};

// The flight stays open until the test ends it, which lets the test show that the totals go on
// changing while a reward is still under way.
class PowerGrindRunsAnimator final : public IPowerGrindFlyingRewardAnimator {
public:
    void LoadTemplate() override { ++loads; }
    Runtime::Task<void> AnimateRewards(TowerClimbTestQuantity reward, Engine::Ref<Engine::Transform>,
                                       Engine::Ref<Engine::Transform>) override {
        flown.push_back(reward);
        return flight.Task();
    }
    int loads = 0;
    std::vector<TowerClimbTestQuantity> flown;
    Runtime::TaskCompletionSource<void> flight;
};

TEST(PowerGrindRunPickupCollectedHandlerTest, TotalsPerRewardIdDriveTheBarAndFlightsAreNotAwaited) {
    auto bar = std::make_shared<PowerGrindRunsInfoBar>();
    auto animator = std::make_shared<PowerGrindRunsAnimator>();
    PowerGrindRunPickupCollectedHandler handler(bar, animator);

    // Preparing the room loads the template once and makes one icon for each reward. It adds
    // nothing to the totals: the room lists 5 feathers, yet the first pickup below still starts
    // from 0.
    handler.InitRoom({{kTowerClimbTestFeathers, 5}, {kTowerClimbTestGems, 1}});
    EXPECT_EQ(animator->loads, 1);
    EXPECT_EQ(bar->icons.size(), 2u);

    // The 9 gems stand second in the pickup and must not count. That is why the gem pickup further
    // down goes from 0 to 2 and not on from 9.
    Run::RunPickupSettings feathers{"", {{kTowerClimbTestFeathers, 5}, {kTowerClimbTestGems, 9}}};
    Engine::EngineLoop loop;
    Engine::Transform* somewhere = Engine::GameObject::Create("Pickup")->Transform();
    handler.OnPickupCollected(feathers, somewhere);
    // With no transform to fly from, the bar still goes from 5 to 10; only the animation is left
    // out.
    handler.OnPickupCollected(feathers, nullptr);
    handler.OnPickupCollected(Run::RunPickupSettings{"", {{kTowerClimbTestGems, 2}}}, nullptr);
    handler.OnPickupCollected(Run::RunPickupSettings{"", {}}, somewhere);
    // A default reward id is ignored like an empty pickup, even though its amount is 3.
    handler.OnPickupCollected(Run::RunPickupSettings{"", {{TowerClimbTestModels::Rewards::RewardId(), 3}}}, somewhere);

    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 5}, {5, 10}, {0, 2}};
    EXPECT_EQ(bar->updates, expected) << "only the first reward of a pickup counts; empty pickups are ignored";
    EXPECT_EQ(handler.Total(kTowerClimbTestFeathers), 10);
    EXPECT_EQ(handler.Total(kTowerClimbTestGems), 2);
    ASSERT_EQ(animator->flown.size(), 1u) << "a pickup whose object is gone flies nothing";

    // The flight fails later: logged, nothing else ends.
    TestSupport::ExpectLoggedErrors failure("flying reward");
    // The expectation above has to exist before this line, because ending the flight with an
    // exception is what makes the error appear in the log.
    animator->flight.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("no template")));
    EXPECT_TRUE(TestSupport::UnexpectedLoggedErrors().empty());
}

// An event controller over one section of event data, serving the given events.
struct PowerGrindRunsWorld {
    // The clock and the data are member initialisers and exist before this body runs. The
    // notification service comes before the controller because the controller takes it, and both
    // reach the same event data through one provider.
    PowerGrindRunsWorld() {
        Events::RegisterEventDataComponents();
        auto provider = std::make_shared<GameStates::ReferenceDataProvider<Events::PersistentEventData>>(data);
        notifications = std::make_shared<Events::EventNotificationService>(time, provider);
        controller = std::make_shared<Events::EventController>(time, provider, nullptr, notifications, nullptr, nullptr,
                                                               std::make_shared<Run::Testing::TextAssets>());
    }
    // Puts the event around the fake clock's present time, from one hour back to three days ahead,
    // so it still runs after a test moves the clock by two hours. Earlier events stay in the
    // served list and the source is replaced by one over the whole list, so a second call adds an
    // event and does not drop the first.
    template <class TEvent>
    void Running(const std::shared_ptr<TEvent>& event) {
        event->StartDate = time->now - Runtime::TimeSpan::FromHours(1);
        event->EndDate = time->now + Runtime::TimeSpan::FromDays(3);
        event->IsEnabled = true;
        served.push_back(event);
        controller->SetEventSource(
            std::make_shared<Events::StaticEventSource>(served, std::vector<Events::SourceEventPtr>{}));
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Events::PersistentEventData> data = std::make_shared<Events::PersistentEventData>();
    std::shared_ptr<Events::EventNotificationService> notifications;
    std::shared_ptr<Events::EventController> controller;
    std::vector<Events::SourceEventPtr> served;
};

TEST(PowerGrindEventEvaluatorTest, AClimbCanBePlayedWhileABirdIsAvailableOrStartedAndTheBadgeWasNotDismissed) {
    PowerGrindRunsWorld world;
    auto event = MakeTowerClimbTestEvent({MakeTowerClimbTestChapter("red", TowerClimbTestPlainFloors(3)),
                                          MakeTowerClimbTestChapter("blue", TowerClimbTestPlainFloors(3))});
    world.Running(event);
    auto unlocked = std::make_shared<TowerClimbTestUnlockedBirds>();
    auto badges = std::make_shared<PowerGrindNotificationBadgeStateController>();
    auto multiplier = std::make_shared<PowerGrindRewardMultiplier>(MakeTowerClimbTestMapper());
    PowerGrindEventEvaluatorFactory factory(world.controller, unlocked, world.time, badges, multiplier);

    EXPECT_FALSE(factory.Create(*event)->CanPlay()) << "every bird locked";
    unlocked->unlocked = {"blue"};
    EXPECT_TRUE(factory.Create(*event)->CanPlay());

    // The evaluator reads the event's one shared data: a cooldown started elsewhere counts.
    auto data = world.controller->GetEventDataComponent<Events::PowerGrindEventData>(*event);
    data->SelectedBird = "blue";
    // The inner braces make one default record, so the calls of front() below have an element to
    // return.
    data->BirdProgressions = std::vector<Events::PowerGrindBirdProgression>{{}};
    data->BirdProgressions->front().BirdId = "blue";
    data->BirdProgressions->front().CooldownTimeStamp = world.time->now + Runtime::TimeSpan::FromHours(1);
    EXPECT_FALSE(factory.Create(*event)->CanPlay()) << "the only unlocked bird cools down";
    // Two hours are more than the cooldown of one hour but well within the event's three days, so
    // the bird is what changes the answer and not the event's end.
    world.time->now = world.time->now + Runtime::TimeSpan::FromHours(2);
    auto evaluator = factory.Create(*event);
    EXPECT_TRUE(evaluator->CanPlay());

    // The evaluator made before the dismissal is asked again and its answer changes, so the badge
    // state has to be read at each question and not once when the evaluator is created.
    badges->DismissNotification();
    EXPECT_FALSE(evaluator->CanPlay()) << "dismissed in this session, whatever the birds";

    // With nothing to read from, the answer is no rather than an exception.
    PowerGrindEventEvaluator noEvent(nullptr, nullptr, nullptr);
    EXPECT_FALSE(noEvent.CanPlay());
    // The badge controller and the multiplier are left out here. Create logs the absent multiplier
    // but still returns an evaluator, so callers can ask it without a null check, and it answers
    // that the climb cannot be played.
    PowerGrindEventEvaluatorFactory unregistered(world.controller, unlocked, world.time);
    TestSupport::ExpectLoggedErrors expected("reward multiplier");
    EXPECT_FALSE(unregistered.Create(*event)->CanPlay());
}

TEST(PowerGrindRunningRuleBreakingEventsTest, TheSelectedBirdIsFoundByTheRunningClimbsIdOnly) {
    PowerGrindRunsWorld world;
    auto event = MakeTowerClimbTestEvent({MakeTowerClimbTestChapter("red", TowerClimbTestPlainFloors(3))});
    world.Running(event);
    // A rule-breaking event has an id of its own and names the climb by the EventId text in its
    // data. The lookups below go by the climb's id, so the two must not be mixed up.
    auto ruleBreaking = std::make_shared<
        TowerClimbTestModels::Events::TypedEvent<TowerClimbTestModels::Events::RuleBreakingEventConfiguration>>();
    ruleBreaking->SetId(Runtime::Guid::NewGuid());
    ruleBreaking->Type = TowerClimbTestModels::Events::EventType::RuleBreakingEvent;
    auto configuration = std::make_shared<TowerClimbTestModels::Events::RuleBreakingEventConfiguration>();
    configuration->RuleBreakingData["EventId"] =
        Runtime::Json::JsonValue(nlohmann::ordered_json(event->Id().ToString()));
    ruleBreaking->SetConfiguration(configuration);
    // The climb stays in the served list, so both events run from here on.
    world.Running(ruleBreaking);
    // The selected bird is kept in the climb's own data, not in that of the rule-breaking event.
    world.controller->GetEventDataComponent<Events::PowerGrindEventData>(*event)->SelectedBird = "red";

    PowerGrindRunningRuleBreakingEvents events(world.controller);
    EXPECT_EQ(events.FindPowerGrindSelectedBird(event->Id().ToString()), std::optional<std::string>("red"));
    EXPECT_EQ(events.FindPowerGrindSelectedBird(Runtime::Guid::NewGuid().ToString()), std::nullopt);
    // The "N" form is the same id written without hyphens. The texts are compared as they stand,
    // so it finds nothing, and callers have to pass the form that ToString() gives.
    EXPECT_EQ(events.FindPowerGrindSelectedBird(event->Id().ToString("N")), std::nullopt) << "compared exactly";
    const auto running = events.RunningRuleBreakingEvents();
    // Two events are running, but the climb itself does not belong in this list.
    ASSERT_EQ(running.size(), 1u);
    ASSERT_NE(running[0], nullptr);
    EXPECT_EQ(PowerGrindRuleBreakingData::GetEventId(*running[0]), event->Id().ToString());
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
