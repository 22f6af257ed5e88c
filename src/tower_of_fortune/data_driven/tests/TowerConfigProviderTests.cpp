// Which data-driven tower the provider loads, and the blueprint it fails without.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration {
namespace {

namespace Bp = GameServer::Common::Blueprints;
using Testing::FakeEventController;
using Testing::MakeLiveEvent;

// The towers by id; records the ids asked for.
class FakeTowerRepository final : public Bp::IBlueprintAsyncRepository<TowerConfig, TowerConfigId> {
public:
    using Item = std::shared_ptr<TowerConfig>;
    using ItemList = std::vector<Item>;
    // An id left out of this map is how a test stands for a missing blueprint.
    std::map<std::string, Item> towers;
    // Keeps one entry per GetAsync call, in call order and with repeats, so tests can check both
    // which tower was read and how often.
    std::vector<std::string> asked;

    Runtime::Task<Item> GetAsync(TowerConfigId id) override {
        // Recorded before the lookup, so an id that is not found is listed too.
        asked.push_back(id);
        auto found = towers.find(id);
        // An unknown id completes normally with a null tower. Turning that null into an error is
        // left to the provider, which the missing tower test relies on.
        return Runtime::FromResult(found == towers.end() ? Item() : found->second);
    }
    // Finds nothing, as do the range, criteria and whole-list reads below, so a tower can only
    // come from GetAsync and each successful read shows up in the recorded ids.
    Item Get(const TowerConfigId&) override { return nullptr; }
    Runtime::Task<ItemList> GetRangeAsync(std::vector<TowerConfigId>) override {
        return Runtime::FromResult(ItemList());
    }
    Runtime::Task<ItemList> GetByCriteriaAsync(Brask::Commons::Blueprints::BlueprintCriteria) override {
        return Runtime::FromResult(ItemList());
    }
    Runtime::Task<ItemList> GetAllAsync(Runtime::CancellationToken) override { return Runtime::FromResult(ItemList()); }
    ItemList GetRange(const std::vector<TowerConfigId>&) override { return {}; }
    ItemList GetByCriteria(const Brask::Commons::Blueprints::BlueprintCriteria&) override { return {}; }
    ItemList GetAll() override { return {}; }
    Runtime::Task<Brask::Commons::Blueprints::Updates::BlueprintUpdates<TowerConfig, TowerConfigId>> GetUpdatesAsync(
        Runtime::DateTime, Runtime::CancellationToken) override {
        return Runtime::FromResult(Brask::Commons::Blueprints::Updates::BlueprintUpdates<TowerConfig, TowerConfigId>());
    }
    std::shared_ptr<Brask::Commons::System::Collections::Generic::IEqualityComparer<>> EqualityComparer() override {
        return nullptr;
    }
};

// Plays both the client provider and the clients it provides, so a single object can be passed to
// the provider under test. It must be owned by a shared_ptr, as in ProviderFixture, because
// GetClient calls shared_from_this, which throws std::bad_weak_ptr otherwise.
class FakeBlueprintClients final : public Online::IBlueprintClients,
                                   public Online::IApiGatewayClientProvider<Online::IBlueprintClients>,
                                   public std::enable_shared_from_this<FakeBlueprintClients> {
public:
    // Null until the body of the ProviderFixture constructor fills it, which happens after the
    // provider has been constructed with these clients.
    std::shared_ptr<Online::EncryptedRezidEdUrereruBlueprintRepository> towers;

    std::shared_ptr<Online::IBlueprintClients> GetClient() override { return shared_from_this(); }
    std::shared_ptr<Online::EncryptedRezidEdUrereruBlueprintRepository> EncryptedRezidEdUrereru() override {
        return towers;
    }
    std::shared_ptr<Online::ClanBattleEventBlueprintClientRepository> ClanBattleEvents() override { return nullptr; }
    std::shared_ptr<Online::ClanRankLevelBlueprintClientRepository> ClanRankLevels() override { return nullptr; }
    std::shared_ptr<Online::EventBlueprintClientRepository> Events() override { return nullptr; }
    std::shared_ptr<Online::PlayerActivityBlueprintClientRepository> PlayerActivities() override { return nullptr; }
    std::shared_ptr<Online::RegionBlueprintClientRepository> Regions() override { return nullptr; }
    std::shared_ptr<Online::ScoreTournamentBlueprintClientRepository> ScoreTournamentConfigs() override {
        return nullptr;
    }
    std::shared_ptr<Online::CostumeBlueprintClientRepository> Costumes() override { return nullptr; }
    std::shared_ptr<Online::SeasonPassBlueprintClient> SeasonPass() override { return nullptr; }
    std::shared_ptr<Online::SparklesBlueprintClient> Sparkles() override { return nullptr; }
    std::shared_ptr<Online::IRewardRepositories> RewardRepositories() override { return nullptr; }
    std::shared_ptr<Online::ClanLeagueBlueprintRepository> ClanLeagues() override { return nullptr; }
    std::shared_ptr<Online::CompositeClanLeagueBattleBlueprintRepository> ClanLeagueBattles() override {
        return nullptr;
    }
    Runtime::Task<void> LoadAllAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> EraseAllAsync() override { return Runtime::CompletedTask(); }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// A live event whose state is set by hand. The two flags are independent, so a test can have the
// event running while IsRunningNotInGrace still answers false.
class FakeTowerLiveEvent final : public LiveEvents::ILiveEvent {
public:
    bool runningNotInGrace = false;
    bool running = false;
    std::string configId;
    std::string GetDataDrivenToFConfig() override { return configId; }
    bool IsRunningNotInGrace() override { return runningNotInGrace; }
    bool IsRunning() override { return running; }
    void ShowIntroContent(Engine::GameObject&, std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer>) override {}
};

// Wires a real TowerConfigProvider and a real LiveEventRunner to fakes that the tests can still
// change afterwards. Members are initialized in declaration order, so towerEvent has to stay above
// runner, and provider has to stay last because it takes four of the members above it.
struct ProviderFixture {
    std::shared_ptr<FakeTowerRepository> repository = std::make_shared<FakeTowerRepository>();
    std::shared_ptr<FakeBlueprintClients> clients = std::make_shared<FakeBlueprintClients>();
    std::shared_ptr<FakeEventController> events = std::make_shared<FakeEventController>();
    std::shared_ptr<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>>();
    std::shared_ptr<FakeTowerLiveEvent> towerEvent = std::make_shared<FakeTowerLiveEvent>();
    // The runner shares towerEvent with the fixture, so flags set later on the fake are the ones
    // the runner sees.
    std::shared_ptr<LiveEvents::LiveEventRunner> runner = std::make_shared<LiveEvents::LiveEventRunner>(
        std::vector<std::shared_ptr<LiveEvents::ILiveEvent>>{towerEvent}, nullptr);
    TowerConfigProvider provider{clients, events, configuration, runner};

    ProviderFixture() {
        // Wraps the same repository object the fixture holds, so towers added to it later can be
        // found and reads through the wrapper are recorded in its list of asked ids.
        clients->towers = std::make_shared<Online::EncryptedRezidEdUrereruBlueprintRepository>(
            std::shared_ptr<Bp::IBlueprintAsyncRepository<TowerConfig, TowerConfigId>>(repository));
        // Each source of a tower has an id of its own, and each tower carries the id it is stored
        // under, so the id of the result tells which source won.
        for (const char* id : {"default", "mania", "live", "costume", "override"}) {
            auto tower = std::make_shared<TowerConfig>();
            tower->SetId(id);
            repository->towers[id] = tower;
        }
        configuration->value.DataDrivenDefaultTowerId = "default";
    }

    // Adds the event to the list the fake controller filters on each query. The type and the
    // configuration class have to match, since the provider finds the event by one and reads the
    // tower id from the other.
    void RunTowerMania() {
        auto config = std::make_shared<GameServer::Common::Models::Events::TowerManiaEventConfiguration>();
        config->TOFDataDrivenConfigId = "mania";
        events->running.push_back(MakeLiveEvent(GameServer::Common::Models::Events::EventType::TowerMania, config));
    }
    void RunCostumeEvent() {
        auto config = std::make_shared<GameServer::Common::Models::Events::TOFCostumeEventConfiguration>();
        config->SetTOFDataDrivenConfigId("costume");
        events->running.push_back(
            MakeLiveEvent(GameServer::Common::Models::Events::EventType::TOFCostumeEvent, config));
    }
    // The event counts as running either way, and `activated` only decides whether it is also
    // outside its grace period. The cases expect the "live" tower only when it is.
    void RunTowerLiveEvent(bool activated) {
        towerEvent->running = true;
        towerEvent->runningNotInGrace = activated;
        towerEvent->configId = "live";
        // Comes after the flags and the id are set, so that whatever the runner reads while
        // initializing already describes the event the case asks for.
        runner->Initialize();
    }

    // Waits for the task and reads the id of the tower it found. It suits only cases where the
    // tower exists; the missing tower test keeps the task itself so that it can look at the error.
    std::string TowerNow() { return provider.GetAsync().Result()->Id(); }
};

// Pins the order of precedence: tower mania, then the activated tower live event, then the costume
// event, then the default. The override replaces a tower that an event supplied but does not count
// as a source itself: with the costume event running, "override" wins over "costume", while with
// no event running the same setting still gives "default".
TEST(TowerConfigProviderTest, TheRunningEventsPickTheTowerInTheirOrder) {
    struct Case {
        const char* name;
        bool towerMania;
        bool liveEvent;
        bool liveEventActivated;
        bool costumeEvent;
        const char* overrideId;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing runs", false, false, false, false, "", "default"},
        {"the override leaves the default tower", false, false, false, false, "override", "default"},
        {"Divav Evidi before the costume event", true, false, false, true, "", "mania"},
        {"Divav Evidi before the tower live event", true, true, true, false, "", "mania"},
        {"the tower live event before the costume event", false, true, true, true, "", "live"},
        {"an inactive runner supplies nothing", false, true, false, false, "", "default"},
        {"an inactive runner leaves the costume event", false, true, false, true, "", "costume"},
        {"the costume event", false, false, false, true, "", "costume"},
        {"the override replaces the costume event's tower", false, false, false, true, "override", "override"},
        {"the override replaces Divav Evidi's tower", true, false, false, false, "override", "override"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, because running events and asked ids pile up in the fakes
        // and would carry over into the next case.
        ProviderFixture fixture;
        fixture.configuration->value.DataDrivenEventTowerIdOverride = c.overrideId;
        if (c.towerMania) fixture.RunTowerMania();
        if (c.liveEvent) fixture.RunTowerLiveEvent(c.liveEventActivated);
        if (c.costumeEvent) fixture.RunCostumeEvent();
        EXPECT_EQ(fixture.TowerNow(), c.expected);
        // The list must hold exactly one id, so the provider has to settle on the tower before it
        // reads. Fetching "costume" first and then "override" would fail here even though the
        // final tower is right.
        EXPECT_EQ(fixture.repository->asked, std::vector<std::string>{c.expected});
    }
}

TEST(TowerConfigProviderTest, EveryCallReadsTheConfigurationAndTheRepositoryAfresh) {
    ProviderFixture fixture;
    EXPECT_EQ(fixture.TowerNow(), "default");
    // Changes the setting under a provider that has already answered once. A provider that kept
    // its first id or tower would return "default" again.
    fixture.configuration->value.DataDrivenDefaultTowerId = "costume";
    EXPECT_EQ(fixture.TowerNow(), "costume");
    EXPECT_EQ(fixture.repository->asked, (std::vector<std::string>{"default", "costume"}));
}

// The repository answers "gone" with a null tower, and the provider has to turn that into a failed
// task whose message names the id, not into a null result.
TEST(TowerConfigProviderTest, AMissingTowerFailsTheTaskWithItsId) {
    ProviderFixture fixture;
    fixture.configuration->value.DataDrivenDefaultTowerId = "gone";
    // Stands outside the try block on purpose of the check: the call itself must return normally
    // and carry the error in the task, since an exception thrown directly from GetAsync would
    // escape and fail the test.
    Runtime::Task<std::shared_ptr<TowerConfig>> task = fixture.provider.GetAsync();
    try {
        // Unwraps an aggregate to its first inner error, so the handler below sees the provider's
        // own exception and can compare its exact text. A task that did not fault ends in
        // std::logic_error instead.
        Testing::RethrowError(task);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::Exception& error) {
        EXPECT_STREQ(error.what(), "Tower config with id gone not found in blueprints");
    }
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration
