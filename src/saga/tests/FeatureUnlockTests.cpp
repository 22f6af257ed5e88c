// The level-to-feature table, the gates, the unlock record on level completion, the feature
// pickup with the recent-unlock queue, the feature tutorials and the master-data order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/deck/unlock/BuildYourDeckFeatureUnlock.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/document/PlayerProgress.h"
#include "rewards/tests/FakeGameData.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/LevelPickups.h"

namespace Brask::Tezra::Saga {
namespace {

// Runs the feature-unlock services against in-memory stores and hand-raised events. Changing the
// configuration and raising the game data's setup event reloads the level table and rebuilds the
// gates from it. A completed level reaches the unlock record through the notifier; the record
// consults the age rules, then writes the saved data, the recent queue and an event on the bus.
// Gates answer from progress or from that saved record. Most services are shared through the
// global service locator, so the fixture must exist before a pickup provider is asked, and it
// clears the locator when it goes.
template <class T>
struct FeatureUnlockTestsSection final : Commons::Persistence::IPersistentDataProvider<T> {
    std::shared_ptr<T> Value() const override { return value; }
    // The services and the test share this one object, so a write through `value` shows at the
    // service's next read and the other way round.
    std::shared_ptr<T> value = std::make_shared<T>();
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Answers the same for every feature and keeps the names in the order asked, so a test can also
// prove that the rules were not consulted.
struct AgeRules final : Backend::Compliance::IFeatureAccessController {
    bool HasAccess(const std::string& feature) override {
        asked.push_back(feature);
        return !denyAll;
    }
    bool IsFeatureActive() override { return true; }
    bool denyAll = false;
    std::vector<std::string> asked;
};

struct FeatureUnlockTestsNotifier final : Player::ISagaLevelCompletionNotifier {
    Runtime::EventSource<int32_t, int32_t, bool>& OnSagaLevelCompleted() override { return completed; }
    Runtime::EventSource<int32_t, bool>& OnSagaLevelFailed() override { return failed; }
    // The record subscribes to this event by reference, so the notifier has to outlive the record;
    // the member order in Unlocks sees to that.
    Runtime::Event<int32_t, int32_t, bool> completed;
    Runtime::Event<int32_t, bool> failed;
};

// The services as the start-up sets them up, the lookups of the pickup provider included.
struct Unlocks {
    // Left at its default by several tests, which rely on Arena at level 29 and AquilorsBootcamp
    // at level 38.
    std::shared_ptr<FakeConfigurationDataProvider<Player::FeatureUnlockConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<Player::FeatureUnlockConfiguration>>();
    std::shared_ptr<FeatureUnlockTestsSection<Player::PlayerProgress>> progress =
        std::make_shared<FeatureUnlockTestsSection<Player::PlayerProgress>>();
    std::shared_ptr<FeatureUnlockTestsSection<Player::FeatureUnlockData>> data =
        std::make_shared<FeatureUnlockTestsSection<Player::FeatureUnlockData>>();
    std::shared_ptr<AgeRules> ages = std::make_shared<AgeRules>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    RewardTesting::FakeGameData gameData;
    FeatureUnlockTestsNotifier notifier;
    std::shared_ptr<FeatureUnlockConfigProvider> config = std::make_shared<FeatureUnlockConfigProvider>(configuration);
    std::shared_ptr<FeatureGateLocator> gates = std::make_shared<FeatureGateLocator>(config, progress);
    std::shared_ptr<RecentFeatureUnlockQueue> recent = std::make_shared<RecentFeatureUnlockQueue>();
    std::shared_ptr<FeatureUnlockDataProvider> record = std::make_shared<FeatureUnlockDataProvider>(
        data, std::make_shared<SagaMapFeatureAccessController>(ages), config, recent, bus);
    // Filled by the handler on the bus, so its size counts the events really sent and not the
    // calls made.
    std::vector<Player::FeatureUnlockedEventArgs> sent;
    GameStates::EventHandlerKey key{};

    // The config is initialised ahead of the gates because they are built from its table. After
    // this the default table can be read without a setup event.
    Unlocks() {
        config->Initialize(gameData);
        gates->Initialize(gameData);
        record->Initialize(notifier);
        recent->Initialize(gameData);
        ::ServiceLocator<IFeatureUnlockConfigProvider>::SetService(config);
        ::ServiceLocator<IFeatureGateLocator>::SetService(gates);
        ::ServiceLocator<IRecentFeatureUnlockQueue>::SetService(recent);
        ::ServiceLocator<IFeatureUnlockData>::SetService(record);
        // The handler captures `this`, so the fixture must stay where it is until the destructor
        // removes the handler by its key.
        key = bus->RegisterHandler<Player::FeatureUnlockedEventArgs>(
            [this](const Player::FeatureUnlockedEventArgs& e) { sent.push_back(e); });
    }
    // The locator is shared by the whole test process; without the null services the next test
    // would find those of this one.
    ~Unlocks() {
        bus->RemoveHandler<Player::FeatureUnlockedEventArgs>(key);
        ::ServiceLocator<IFeatureUnlockConfigProvider>::SetService(nullptr);
        ::ServiceLocator<IFeatureGateLocator>::SetService(nullptr);
        ::ServiceLocator<IRecentFeatureUnlockQueue>::SetService(nullptr);
        ::ServiceLocator<IFeatureUnlockData>::SetService(nullptr);
    }
    // The player has completed `level` and moved on to the next.
    void Complete(int32_t level) {
        // Progress moves first, so a listener to the event already sees the level as passed.
        // Completing 29 at progress 20 gives 30; completing it again at 39 leaves 39.
        progress->value->SetLastLevelUnlocked(std::max(progress->value->LastLevelUnlocked(), level + 1));
        notifier.completed.Raise(level, 1, true);
    }
};

TEST(FeatureUnlockTests, TheTableSkipsABadNameAndASharedLevelAndOtherFeaturesAlwaysPass) {
    Unlocks u;
    EXPECT_EQ(u.config->GetLevelForFeatureUnlock(Feature::Arena), 29);
    EXPECT_EQ(u.config->TryGetFeatureUnlockForLevel(38), Feature::AquilorsBootcamp);
    // A feature without a level in the table reports 0, and its gate is the always-passing one.
    EXPECT_EQ(u.config->GetLevelForFeatureUnlock(Feature::Hatchling), 0);
    // The cast checks which class of gate was built; asking for access would not do, since a level
    // gate also opens once the level is passed.
    EXPECT_NE(dynamic_cast<AlwaysPassFeatureGate*>(u.gates->GetGate(Feature::Hatchling).get()), nullptr);
    EXPECT_NE(dynamic_cast<SagaLevelFeatureGate*>(u.gates->GetGate(Feature::Arena).get()), nullptr);

    // Arena and Clans both claim 29 and one name is unknown, so of the four entries only Arena at
    // 29 and DailyChallenge at 16 survive.
    u.configuration->value.FeatureUnlockLevels = {
        {"Arena", 29}, {"NoSuchFeature", 5}, {"Clans", 29}, {"DailyChallenge", 16}};
    ASSERT_NO_THROW(u.gameData.setup.Raise());
    EXPECT_EQ(u.config->GetAllLevelFeatureUnlocks(), (std::vector<Feature>{Feature::DailyChallenge, Feature::Arena}));
    EXPECT_EQ(u.config->TryGetFeatureUnlockForLevel(29), Feature::Arena) << "the first entry keeps the level";
    EXPECT_EQ(u.config->TryGetFeatureUnlockForLevel(5), std::nullopt);
    // Clans lost its level to Arena and so counts as a feature without one: a dropped entry leaves
    // the feature open, not locked.
    EXPECT_NE(dynamic_cast<AlwaysPassFeatureGate*>(u.gates->GetGate(Feature::Clans).get()), nullptr)
        << "the gates were rebuilt from the new table";
    // A feature has one gate; registering a second throws instead of replacing the first.
    EXPECT_THROW(u.gates->RegisterFeatureGate(Feature::Arena, std::make_shared<AlwaysPassFeatureGate>()),
                 Runtime::InvalidOperationException);
}

// The table is keyed by member names: a number, a combination of names or a value that is no
// member would otherwise slip through the enumeration parser and gate (and mark) a wrong feature.
TEST(FeatureUnlockTests, ATableKeyThatIsNoFeatureNameIsSkippedWithAWarning) {
    // The lower-case "arena" shows that the match is case-sensitive, and "4" that a number is
    // refused as a key.
    for (const std::string name : {"NoSuchFeature", "99", "4", "Arena, DailyChallenge", "arena"}) {
        SCOPED_TRACE(name);
        Unlocks u;
        u.configuration->value.FeatureUnlockLevels = {{name, 40}, {"DailyChallenge", 16}};
        // Capturing starts after the fixture has loaded the default table, so the warning found
        // below comes from the raise.
        EngineTests::LogCapture log;
        ASSERT_NO_THROW(u.gameData.setup.Raise());
        // The bad entry leaves level 40 empty, while the good entry beside it still loads: one bad
        // key does not cost the rest of the table.
        EXPECT_EQ(u.config->TryGetFeatureUnlockForLevel(40), std::nullopt);
        EXPECT_EQ(u.config->GetAllLevelFeatureUnlocks(), std::vector<Feature>{Feature::DailyChallenge});
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "FeatureUnlockLevels: skipping \"" + name + "\""));
    }
}

TEST(FeatureUnlockTests, CompletingTheLevelRecordsTheFeatureOnceWithOneEvent) {
    Unlocks u;
    u.Complete(29);
    // Complete passes the same arguments again, so only the saved record can tell the repeat from
    // the first completion.
    u.Complete(29);
    EXPECT_EQ(u.data->value->PreviouslyUnlockedFeatures, std::vector<Feature>{Feature::Arena});
    ASSERT_EQ(u.sent.size(), 1u);
    EXPECT_EQ(u.sent[0].Feature, static_cast<int32_t>(Feature::Arena));
    EXPECT_EQ(u.sent[0].Source, Player::FeatureUnlockSource::SagaMap);
    EXPECT_TRUE(u.record->IsFeatureAlreadyUnlocked(Feature::Arena));
    // One question for two completions: a feature already recorded is passed over before the age
    // rules are asked.
    EXPECT_EQ(u.ages->asked, std::vector<std::string>{"Arena"});
    u.Complete(30);
    EXPECT_EQ(u.sent.size(), 1u) << "a level without a feature records nothing";
}

TEST(FeatureUnlockTests, TheAgeRulesBarTheRecordButNotTheGateOncePast) {
    Unlocks u;
    u.ages->denyAll = true;
    // Having unlocked level 29 is not having completed it. The gate is still shut at 29 and opens
    // at 30, which Complete(29) sets.
    u.progress->value->SetLastLevelUnlocked(29);
    auto locked = u.gates->GetGate(Feature::Arena)->RequestAccess();
    EXPECT_FALSE(locked.IsUnlocked);
    EXPECT_EQ(locked.UnlockGoal, 29);
    EXPECT_FALSE(locked.LocalizedLockReason.empty());

    u.Complete(29);
    EXPECT_TRUE(u.data->value->PreviouslyUnlockedFeatures.empty());
    EXPECT_TRUE(u.sent.empty());
    // The gate goes by progress here and opens although the age rules refused the record, so an
    // open gate does not imply a recorded unlock.
    auto open = u.gates->GetGate(Feature::Arena)->RequestAccess();
    EXPECT_TRUE(open.IsUnlocked);
    EXPECT_EQ(open.UnlockGoal, 29);

    u.ages->denyAll = false;
    // Set directly because Complete never lowers progress. At 10 the level condition fails again,
    // so only the record can open the gate.
    u.progress->value->SetLastLevelUnlocked(10);
    u.record->SetFeatureUnlocked(Feature::Arena, Player::FeatureUnlockSource::Arena);
    auto recorded = u.gates->GetGate(Feature::Arena)->RequestAccess();
    EXPECT_TRUE(recorded.IsUnlocked) << "a recorded unlock opens the gate before its level";
    // The goal tells the two open states apart: 29 when the level opened the gate, 0 when the
    // record did.
    EXPECT_EQ(recorded.UnlockGoal, 0);
}

TEST(FeatureUnlockTests, TheFeaturePickupStaysUntilTheRecentUnlockIsRemoved) {
    Unlocks u;
    u.progress->value->SetLastLevelUnlocked(20);
    SagaPickupProvider::Services services;  // no key levels: the feature is the level's only pickup
    services.BirdUnlocks.CoreBirdUnlockLevels.clear();
    services.Progress = u.progress;
    // Only progress and the bird levels are handed in; the feature table and the recent queue come
    // from the locator, which `u` has filled by now.
    SagaPickupProvider pickups(std::move(services));
    auto pickup = pickups.TryGetPickupForLevel(29);
    ASSERT_TRUE(pickup);
    EXPECT_EQ(pickup->Type, Levels::LevelPickupType::FeatureUnlock);
    EXPECT_EQ(pickup->Value, "Arena");
    EXPECT_EQ(pickup->Count, 1);
    EXPECT_FALSE(pickups.TryGetPickupForLevel(28));

    // Progress is now 30, so the level is behind the player; the pickup survives only through the
    // entry in the recent queue.
    u.Complete(29);
    EXPECT_TRUE(pickups.TryGetPickupForLevel(29)) << "the unlock has not been shown yet";
    // Removal goes by level, not by feature. With the queue entry gone, a passed level has no
    // pickup left.
    pickups.RemoveRecentFeatureUnlock(29);
    EXPECT_FALSE(pickups.TryGetPickupForLevel(29));

    u.Complete(38);
    EXPECT_TRUE(u.recent->ContainsFeatureUnlock(Feature::AquilorsBootcamp));
    u.gameData.setup.Raise();
    EXPECT_FALSE(u.recent->ContainsFeatureUnlock(Feature::AquilorsBootcamp)) << "a new master configuration empties it";
}

TEST(FeatureUnlockTests, OnlyTheArenaTheBootcampAndClansAskTheAgeRules) {
    auto ages = std::make_shared<AgeRules>();
    ages->denyAll = true;
    SagaMapFeatureAccessController access(ages);
    // The rules deny everything here, so a pass together with an empty `asked` proves that these
    // features never reach them.
    for (Feature open : {Feature::RezidEdUrereru, Feature::DailyChallenge, Feature::Hatchling, Feature::GuestBirds,
                         Feature::BuildYourDeck})
        EXPECT_TRUE(access.CanAccess(open)) << Runtime::EnumToString(open);
    EXPECT_TRUE(ages->asked.empty());
    for (Feature gated : {Feature::Arena, Feature::AquilorsBootcamp, Feature::Clans})
        EXPECT_FALSE(access.CanAccess(gated)) << Runtime::EnumToString(gated);
    // The rules have their own names for features: AquilorsBootcamp is asked for as "AQB", not by
    // its member name.
    EXPECT_EQ(ages->asked, (std::vector<std::string>{"Arena", "AQB", "Clans"}));
}

TEST(FeatureUnlockTests, TutorialsQueueOnceAndSeeingRemovesEveryQueuedEntry) {
    auto data = std::make_shared<FeatureUnlockTestsSection<Player::FeatureUnlockData>>();
    FeatureUnlockTutorialController tutorials(data);
    EXPECT_EQ(tutorials.TryGetQueuedTutorial(), std::nullopt);
    EXPECT_TRUE(tutorials.QueueTutorialForFeature(Feature::Arena));
    // False means that the feature was already waiting, and the queue is left as it was.
    EXPECT_FALSE(tutorials.QueueTutorialForFeature(Feature::Arena));
    EXPECT_TRUE(tutorials.QueueTutorialForFeature(Feature::Clans));
    EXPECT_EQ(tutorials.TryGetQueuedTutorial(), Feature::Arena);

    data->value->QueuedTutorials.push_back(Feature::Arena);  // a stored queue may repeat
    data->value->SeenTutorials.push_back(Feature::Arena);
    // The return value only says whether this was the first viewing. The queue is cleared even on
    // false: Arena, Clans, Arena becomes Clans.
    EXPECT_FALSE(tutorials.SetTutorialSeen(Feature::Arena)) << "seen before";
    EXPECT_EQ(data->value->QueuedTutorials, std::vector<Feature>{Feature::Clans});
    EXPECT_TRUE(tutorials.SetTutorialSeen(Feature::Clans));
    EXPECT_FALSE(tutorials.IsTutorialQueuedForFeature(Feature::Clans));
}

TEST(FeatureUnlockTests, TheDeckBuildingTrackerIsRenewedAfterEachMasterDataSetUp) {
    struct Tracker final : BuildYourDeck::IBuildYourDeckFeatureUnlockTracker {
        // The count lives in the test and is held by reference, because it is read after the
        // trackers are gone.
        explicit Tracker(int& tornDown) : tornDown(tornDown) {}
        void Teardown() override { ++tornDown; }
        int& tornDown;
    };
    RewardTesting::FakeGameData gameData;
    int made = 0;
    int tornDown = 0;
    {
        // The inner scope ends the container's life before the last check, while the counters
        // captured by the factory are still alive.
        FeatureGateServiceContainer container(gameData, [&] {
            ++made;
            return std::make_shared<Tracker>(tornDown);
        });
        container.RegisterServices();
        gameData.setup.Raise();
        // Registration makes the first tracker and the setup event the second, tearing down the
        // first. The container's end tears down the second, which gives 2 below.
        EXPECT_EQ(made, 2);
        EXPECT_EQ(tornDown, 1);
    }
    EXPECT_EQ(tornDown, 2);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
