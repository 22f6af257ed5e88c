/*
 * Checks the start-up actions that hand out rewards the player is still owed: bird unlocks, saga
 * hats, leftover rewards, shop items and the season reward. Each action gets a struct of services;
 * ConditionPassed decides whether it applies and Execute returns a routine that a host object runs
 * frame by frame. For the saga hats the condition also gathers the list that Execute grants, so it
 * has to be called first. Fakes share event lists where the order of saving, deleting and showing
 * matters. The last tests compare the registry with the start-up table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/level/LevelCatalogue.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/legacy/LegacyRewards.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/catalogue/LevelPickups.h"
#include "player/sections/shell/config/StartupConfiguration.h"
#include "shell/startup/RewardClaimStartupActions.h"
#include "shell/startup/StartupController.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Player::Ports::Game::BirdUnlockSource;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// Has no behaviour of its own; it gives coroutines an owner, so destroying its object stops them
// in the middle, as quitting the game would.
class RewardClaimActionsTestsHost final : public Engine::Behaviour {};

// The flag is shared and not a reference, so a test can still read it after the routine and its
// host have been destroyed.
Engine::Routine RewardClaimActionsTestsRunToEnd(Engine::Routine routine, std::shared_ptr<bool> done) {
    // Yielding the inner routine makes the engine run it to its end before this one goes on, so
    // the flag is set only when the whole action has finished.
    co_yield std::move(routine);
    *done = true;
}

class ClaimActionTest : public EngineTests::EngineTest {
protected:
    // Starts the routine on a host and tells whether it has ended.
    std::shared_ptr<bool> Run(Engine::Routine routine) {
        auto done = std::make_shared<bool>(false);
        host->StartCoroutine(RewardClaimActionsTestsRunToEnd(std::move(routine), done));
        return done;
    }
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) loop.Step(seconds);
    }

    // The scene owns the object, and this is a bare pointer to it. A test that destroys the object
    // must set it to null as well.
    RewardClaimActionsTestsHost* host = MakeWith<RewardClaimActionsTestsHost>("host");
};

struct OpenedPopup {
    Cards::CardTypes cardTypes;
    bool prioritized;
    BirdUnlockSource source;
    std::string birdId;
};

// A bird unlock popup that stays open until the test closes it.
struct PopupRecorder {
    std::vector<OpenedPopup> opened;
    // One completion source serves every popup opened through the recorder. Once it is set, later
    // popups count as closed from the moment they open.
    Runtime::TaskCompletionSource<void> closed;
    // The function captures the recorder itself, so the recorder has to outlive the action it is
    // given to.
    ShowBirdUnlockPopupFunction Function() {
        return [this](Cards::CardTypes types, bool prioritized, BirdUnlockSource source, std::string birdId) {
            // Recorded during the call and not when the task completes, so a test sees the
            // arguments while the popup is still open.
            opened.push_back({types, prioritized, source, std::move(birdId)});
            return closed.Task();
        };
    }
};

TEST_F(ClaimActionTest, TheCoreBirdClaimNeedsAKeyAndABirdLeftAndWaitsForThePopup) {
    struct Case {
        bool birdLeft;
        int32_t keys;
        bool applies;
    };
    // Both parts are needed: three keys don't help when no bird is left, and a bird that is left
    // can't be claimed with no key.
    for (const Case& c : {Case{true, 1, true}, Case{false, 3, false}, Case{true, 0, false}}) {
        // The popup function is left empty, as these actions are only asked for their condition
        // and never executed.
        ActionClaimCoreBirdUnlock action({[&] { return c.birdLeft; }, [&] { return c.keys; }, {}});
        EXPECT_EQ(action.ConditionPassed(), c.applies) << c.birdLeft << " " << c.keys;
    }
    PopupRecorder popup;
    ActionClaimCoreBirdUnlock action({[] { return true; }, [] { return 1; }, popup.Function()});
    auto done = Run(action.Execute(std::make_shared<StartupActionContext>()));
    // Several frames pass with the popup's task still open, so an action that didn't wait for it
    // would have ended by now.
    Frames(3);
    ASSERT_EQ(popup.opened.size(), 1u);
    EXPECT_EQ(popup.opened[0].cardTypes, Cards::CardTypes::CoreBirds);
    EXPECT_FALSE(popup.opened[0].prioritized);
    EXPECT_EQ(popup.opened[0].source, BirdUnlockSource::SagaMap);
    EXPECT_EQ(popup.opened[0].birdId, "");
    EXPECT_FALSE(*done) << "the action waits for the popup";
    popup.closed.SetResult();
    Frames(2);
    EXPECT_TRUE(*done);
}

// The two flags are set independently, while both key queries answer no. The action is still
// expected to apply, so its condition can't rest on those queries.
class FakeGuestBirds final : public Cards::IPrioritizedGuestBirdUnlockController {
public:
    bool HasUnlockableGuestBird() override { return unlockable; }
    bool HasUnlockablePrioritizedGuestBird() override { return prioritized; }
    bool HasPrioritizedGuestBirdKey() override { return false; }
    bool HasRegularGuestBirdKey() override { return false; }
    std::vector<std::string> GetLockedPrioritizedBirds() override { return {}; }
    int32_t GetNumberOfPrioritizedGuestBirdKeys() override { return 0; }
    bool unlockable = false;
    bool prioritized = false;
};

TEST_F(ClaimActionTest, TheGuestPopupIsPrioritisedExactlyWhenAPrioritisedGuestBirdIsUnlockable) {
    struct Case {
        bool unlockable, prioritized;
    };
    // The third case matters most: a prioritised bird alone is enough for the action to apply,
    // even when the general query finds nothing to unlock.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.unlockable) + std::to_string(c.prioritized));
        auto birds = std::make_shared<FakeGuestBirds>();
        birds->unlockable = c.unlockable;
        birds->prioritized = c.prioritized;
        PopupRecorder popup;
        // The popup counts as closed before it opens, so the action can finish within the two
        // frames run below.
        popup.closed.SetResult();
        ActionClaimGuestBirdUnlock action({[birds] { return birds; }, popup.Function()});
        ASSERT_EQ(action.ConditionPassed(), c.unlockable || c.prioritized);
        // An action that doesn't apply is not executed, just as in the start-up queue, so there is
        // no popup to look at for the first case.
        if (!action.ConditionPassed()) continue;
        auto done = Run(action.Execute(std::make_shared<StartupActionContext>()));
        Frames(2);
        ASSERT_EQ(popup.opened.size(), 1u);
        EXPECT_EQ(popup.opened[0].cardTypes, Cards::CardTypes::GuestBirds);
        EXPECT_EQ(popup.opened[0].prioritized, c.prioritized);
        EXPECT_TRUE(*done);
    }
}

// ---- saga hats ----

class FakeCostumes final : public Costumes::ICostumeInventoryController {
public:
    bool IsPartOwned(const Costumes::CostumePartId& partId) override {
        // Owned hats are keyed as set, slash, bird, for example "knight/vudarizizu". Tests that
        // seed the set and the grants below use the same form.
        return owned.count(partId.SetId + "/" + partId.BirdId) > 0;
    }
    bool IsSetCompleted(const std::string& setId) override { return completed.count(setId) > 0; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return false; }
    bool AddHatToInventory(const Costumes::CostumePartId& partId, std::shared_ptr<Rewards::IRewardSourceInfo> source,
                           const std::optional<Rewards::RepickInfo>&) override {
        // The grant is noted before ownership is looked at, so granting the same hat twice would
        // show up here although the set of owned hats stays the same.
        granted.push_back(partId.SetId + "/" + partId.BirdId);
        // A missing source is recorded as Empty, so that a test comparing sources fails with a
        // readable difference and not with a crash.
        sources.push_back(source ? source->Source() : RewardSource::Empty);
        return owned.insert(partId.SetId + "/" + partId.BirdId).second;
    }
    GameServer::Common::Models::Costumes::CostumeTierId GetTierIdByCostumeName(const std::string&) override {
        return {};
    }
    std::set<std::string> owned, completed;
    std::vector<std::string> granted;
    std::vector<RewardSource> sources;
};

class SagaHatsTest : public ClaimActionTest {
protected:
    SagaHatsTest() {
        config->SagaCostumePickupEnabled = true;
        // The position in this list is what a costume pickup's count refers to: 0 is pirate, 1 is
        // knight, and any other number names no set.
        config->SagaCostumePickupHatSetIds = {"pirate", "knight"};
        // Gives levels 0 to 11. Hat indexes this list without a check, so a test's levels must
        // stay within that range.
        metadata->Metadata.resize(12);
        services.Costumes = [this] { return config; };
        services.CostumeInventory = costumes;
        services.LoadLevelMetadata = [this] {
            // Counting the loads lets a test prove that the metadata wasn't touched when a cheaper
            // check had already ruled the action out.
            ++loads;
            return metadata;
        };
        // The limit the hats are measured against: a level counts as behind the player only when
        // level + 1 is below 10 - 1.
        services.LastLevelUnlocked = [] { return 10; };
        services.ShowAdvisor = [this](const std::string& key, float seconds) {
            // The seconds are cut to a whole number to give a stable text, so 4.0 is recorded as
            // "4".
            advised.push_back(key + " " + std::to_string(static_cast<int>(seconds)));
        };
        services.Coordinator = coordinator;
    }
    // For a costume the pickup's count is no quantity but the position of the hat set, so 0 with
    // "darezid" means the hat pirate/darezid.
    void Hat(int32_t level, const std::string& bird, int32_t count) {
        metadata->Metadata[static_cast<size_t>(level)].Pickups->push_back(
            {Levels::LevelPickupType::Costume, bird, count});
    }

    std::shared_ptr<Flock::CostumeConfiguration> config = std::make_shared<Flock::CostumeConfiguration>();
    std::shared_ptr<FakeCostumes> costumes = std::make_shared<FakeCostumes>();
    std::shared_ptr<Level::LevelProxyMetadataCollection> metadata =
        std::make_shared<Level::LevelProxyMetadataCollection>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    int loads = 0;
    std::vector<std::string> advised;
    ActionClaimSagaHats::Services services;
};

TEST_F(SagaHatsTest, OnlyHatsOfLevelsBehindThePlayerThatAreNotOwnedAreGatheredOnce) {
    ::TestSupport::ExpectLoggedErrors expected;  // the duplicate and the bad indexes are logged
    Hat(2, "darezid", 0);
    Hat(3, "darezid", 0);     // the same hat again: logged, counted once
    Hat(4, "vudarizizu", 1);  // owned already
    Hat(5, "birdb", -1);      // no hat set at -1
    Hat(6, "birdb", 2);       // nor at 2 of two
    // The last level that still counts: 7 + 1 = 8 is below 10 - 1 = 9, whereas the next one gives
    // 9 and is left out.
    Hat(7, "pinkbird", 1);
    Hat(8, "birdc", 1);  // 8 + 1 >= 10 - 1: not behind the player yet
    // A pickup of another type on a level well behind the player must be passed over without an
    // error.
    metadata->Metadata[1].Pickups->push_back({Levels::LevelPickupType::Token, "", 3});
    // Set 1 is knight, so this is the very hat placed on level 4. Ownership is per set and bird:
    // the same bird's pirate hat would still be due.
    costumes->owned.insert("knight/vudarizizu");
    ActionClaimSagaHats action(services);
    ASSERT_TRUE(action.ConditionPassed());
    std::vector<std::string> gathered;
    for (const auto& pickup : action.PickupsToClaim())
        gathered.push_back(std::to_string(pickup.LevelNumber) + ":" + pickup.HatSetId + "/" + pickup.LevelPickup.Value);
    // The result follows the order of the levels, and of the two equal hats the one on the lower
    // level is kept.
    EXPECT_EQ(gathered, (std::vector<std::string>{"2:pirate/darezid", "7:knight/pinkbird"}));
    auto logged = [&](const std::string& text) { return log.Contains(Engine::LogType::Error, text); };
    // The duplicate's message names the bird first and then the set, the reverse of the form used
    // for owned hats.
    EXPECT_TRUE(logged("Found duplicated saga hats darezid/pirate"));
    EXPECT_TRUE(logged("names hat set -1 of 2"));
    EXPECT_TRUE(logged("names hat set 2 of 2"));

    // A second check refills the list rather than adding to it.
    ASSERT_TRUE(action.ConditionPassed());
    EXPECT_EQ(action.PickupsToClaim().size(), 2u);
}

TEST_F(SagaHatsTest, NothingIsLoadedWhileThePickupIsOffOrEverySetIsCompleted) {
    Hat(2, "darezid", 0);
    config->SagaCostumePickupEnabled = false;
    EXPECT_FALSE(ActionClaimSagaHats(services).ConditionPassed());
    config->SagaCostumePickupEnabled = true;
    // Every configured set has to be complete before the action gives up early; below, with only
    // knight complete, the hat of the pirate set is still found.
    costumes->completed = {"pirate", "knight"};
    EXPECT_FALSE(ActionClaimSagaHats(services).ConditionPassed());
    // Covers both refusals above: the switch and the completed sets are checked before the
    // metadata is loaded.
    EXPECT_EQ(loads, 0);
    costumes->completed = {"knight"};
    EXPECT_TRUE(ActionClaimSagaHats(services).ConditionPassed());
    EXPECT_EQ(loads, 1);
}

class FixedPickups final : public Saga::ILevelPickupsDataController {
public:
    bool IsEnabled() override { return true; }
    // A level without an entry gives an empty result, which the action has to take as no pickup
    // there.
    Saga::LevelPickupResult TryGetLevelPickup(int32_t level) override {
        auto found = pickups.find(level);
        return found == pickups.end() ? std::nullopt : Saga::LevelPickupResult(found->second);
    }
    bool IsPickupVisible(int32_t) override { return true; }
    void ClaimPickup(int32_t) override {}
    std::map<int32_t, Levels::LevelPickup> pickups;
};

TEST_F(SagaHatsTest, AnEnabledPickupControllerReplacesTheMetadataPickups) {
    // This hat would be gathered from the metadata. Its absence from the result shows that the
    // controller replaces that source and isn't merged with it.
    Hat(2, "darezid", 0);
    auto controller = std::make_shared<FixedPickups>();
    controller->pickups[3] = {Levels::LevelPickupType::Costume, "vudarizizu", 1};
    // The same bird and set position as the costume on level 3, so the type alone must keep this
    // one out.
    controller->pickups[4] = {Levels::LevelPickupType::Spell, "vudarizizu", 1};
    services.LevelPickups = controller;
    ActionClaimSagaHats action(services);
    ASSERT_TRUE(action.ConditionPassed());
    ASSERT_EQ(action.PickupsToClaim().size(), 1u);
    EXPECT_EQ(action.PickupsToClaim()[0].LevelPickup.Value, "vudarizizu");
}

TEST_F(SagaHatsTest, TheClaimBlocksTheStartScreenAnnouncesAndGrantsEachHat) {
    Hat(2, "darezid", 0);
    Hat(5, "vudarizizu", 1);
    ActionClaimSagaHats action(services);
    action.StartupParams = std::make_shared<StartScreen::StartupParams>();
    auto layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    action.StartupParams->StartScreenInteractionLayer = layer;
    // The layer has to be known to the coordinator, since that is where the test asks whether its
    // buttons may be used.
    coordinator->PushLayer(layer);
    ASSERT_TRUE(action.ConditionPassed());
    auto done = Run(action.Execute(std::make_shared<StartupActionContext>()));
    // Enough for the advisor to be called but not for the hats, which catches an action that
    // grants before it announces.
    Frames(2);
    EXPECT_EQ(advised, std::vector<std::string>{"Saga-Costume-Pickup-Claim-Rewards 4"});
    EXPECT_FALSE(coordinator->IsInteractionAllowed(layer.get())) << "the start screen's buttons are blocked";
    EXPECT_TRUE(costumes->granted.empty()) << "the hats follow the announcement";
    // Long enough for the announcement and both grants to finish. A longer announcement would need
    // more frames here.
    Frames(260);
    EXPECT_TRUE(*done);
    EXPECT_EQ(costumes->granted, (std::vector<std::string>{"pirate/darezid", "knight/vudarizizu"}));
    EXPECT_EQ(costumes->sources, (std::vector<RewardSource>{RewardSource::LevelPickup, RewardSource::LevelPickup}));
    // The block must be lifted when the action ends, or the start screen would stay without usable
    // buttons.
    EXPECT_TRUE(coordinator->IsInteractionAllowed(layer.get()));

    // Without start-up parameters (the map's pass) nothing is blocked and the hats still come.
    Hat(6, "birdb", 0);
    ActionClaimSagaHats onMap(services);
    ASSERT_TRUE(onMap.ConditionPassed());
    auto mapDone = Run(onMap.Execute(std::make_shared<StartupActionContext>()));
    Frames(260);
    EXPECT_TRUE(*mapDone);
    EXPECT_EQ(costumes->granted.back(), "pirate/birdb");
}

// ---- leftover rewards ----

class MemoryStorage final : public Commons::Persistence::IStorageProvider {
public:
    // Keeps a reference to the list, so the list has to be created before the storage and outlive
    // it.
    explicit MemoryStorage(std::vector<std::string>& events) : m_events(events) {}
    bool LoadSync(const std::string& key, std::string& value, bool) override {
        auto found = entries.find(key);
        if (found == entries.end()) return false;
        value = found->second;
        return true;
    }
    void DeleteSync(const std::string& key) override {
        // Only deletions are noted, not reads, so an empty list of events means that nothing was
        // changed, not that nothing was looked at.
        m_events.push_back("delete " + key);
        entries.erase(key);
    }
    std::map<std::string, std::string> entries;

private:
    std::vector<std::string>& m_events;
};

// Records what is asked of it; ClaimUnclaimedRewards runs until the test lets it end, as a handout
// the player sits through.
class RecordingRewardSystem final : public Rewards::IRewardSystem {
public:
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList& rewards, Rewards::RewardSourceInfoPtr) override {
        // Registered rewards are kept apart from given ones, which lets a test tell what was
        // already registered at the moment of a save.
        for (const auto& reward : rewards) registered.push_back(reward);
        if (onRegister) onRegister();
    }
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return {}; }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return {}; }
    Engine::Routine GiveRewards(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return {};
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, RewardSource source, Rewards::RewardCallbackData,
                                         int32_t renderQueue, Rewards::RewardSourceInfoPtr,
                                         bool shouldRegister) override {
        // The rewards are added before the callback runs, so the callback sees a count that
        // includes the present call.
        for (const auto& reward : rewards) given.push_back(reward);
        if (onGive) onGive();
        EXPECT_EQ(source, RewardSource::AquilorShop);
        EXPECT_EQ(renderQueue, -1);
        // These checks sit in the fake itself and so hold for each call of this overload,
        // whichever test makes it.
        EXPECT_FALSE(shouldRegister) << "the claim registered them before its save";
        if (failAt && given.size() == *failAt)
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException("gone")));
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override {
        // Counted before the wait, so a test can tell that the handout has begun while it is still
        // held open.
        ++claims;
        while (!letClaimEnd) co_yield nullptr;
    }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { return {}; }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return {}; }
    Engine::Routine CreateFreeGatchaReward() override { return {}; }
    Rewards::RewardList GetQueuedRewards(GameServer::Common::Models::Rewards::RewardType) override { return {}; }

    int claims = 0;
    bool letClaimEnd = false;
    Rewards::RewardList given;
    Rewards::RewardList registered;
    std::function<void()> onRegister;
    std::function<void()> onGive;
    std::optional<size_t> failAt;
};

class UnclaimedRewardsTest : public ClaimActionTest {
protected:
    UnclaimedRewardsTest() {
        services.RewardData = [this] { return document; };
        services.LegacyRewardStorage = std::make_shared<Rewards::LegacyRewardStorage>(
            storage, std::make_shared<Rewards::LegacyRewardDeserializer>(nullptr));
        services.SaveDocument = [this] {
            // Noting the number of rewards at the time of the save shows both when the document
            // was saved and whether the rewards were already in it.
            events.push_back("save " + std::to_string(document->UnclaimedRewards.size()));
        };
        services.RewardSystem = rewards;
    }

    // Must stay above the storage, which takes a reference to this list when it is built.
    std::vector<std::string> events;
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>(events);
    std::shared_ptr<Rewards::Screens::PersistentRewardData> document =
        std::make_shared<Rewards::Screens::PersistentRewardData>();
    std::shared_ptr<RecordingRewardSystem> rewards = std::make_shared<RecordingRewardSystem>();
    ActionClaimUnclaimedRewards::Services services;
};

TEST_F(UnclaimedRewardsTest, WithOnlySavedRewardsTheOlderStoreIsLeftAloneAndTheRewardSystemHandsThemOut) {
    ActionClaimUnclaimedRewards action(services);
    EXPECT_FALSE(action.ConditionPassed()) << "nothing anywhere";
    document->UnclaimedRewards.push_back(Rewards::RewardDataJson::ToJson(RewardTesting::Data("HardCurrency", 5)));
    ASSERT_TRUE(action.ConditionPassed());
    // Set before the action runs, so the handout ends at once and the action can complete in two
    // frames.
    rewards->letClaimEnd = true;
    auto done = Run(action.Execute(std::make_shared<StartupActionContext>()));
    Frames(2);
    EXPECT_TRUE(*done);
    EXPECT_EQ(rewards->claims, 1);
    EXPECT_TRUE(events.empty()) << "no save and no delete for the older store";
}

TEST_F(UnclaimedRewardsTest, OlderRewardsAreInTheSavedDocumentBeforeTheirKeyGoesSoAKillInTheHandoutLosesNone) {
    // Two entries in the older form, the second without a source, so a missing field must not cost
    // the player the reward.
    storage->entries["UnclaimedRewards"] =
        R"([{"RewardSource":"Gacha","Reward":{"Amount":5,"RewardType":"HardCurrency"}},)"
        R"({"Reward":{"Amount":2,"RewardType":"Spell"}}])";
    // Held by pointer so that the test can destroy the action while its handout is still running.
    auto action = std::make_unique<ActionClaimUnclaimedRewards>(services);
    ASSERT_TRUE(action->ConditionPassed());
    EXPECT_TRUE(events.empty()) << "checking changes nothing";
    auto done = Run(action->Execute(std::make_shared<StartupActionContext>()));
    Frames(3);
    // The order is what protects the rewards. Were the key deleted first, a stop before the save
    // would lose them from both places; this way they are in at least one at any moment.
    EXPECT_EQ(events, (std::vector<std::string>{"save 2", "delete UnclaimedRewards"}))
        << "the document with the rewards is saved before the older key is deleted";
    EXPECT_EQ(rewards->claims, 1) << "the reward system's saved-list claim hands them out";
    EXPECT_FALSE(*done);

    // The player quits during the handout: the routine and the action go, the document keeps them.
    Engine::Object::DestroyImmediate(host->GameObject());
    // The object was destroyed along with the host, so the pointer would dangle.
    host = nullptr;
    action.reset();
    // Both rewards are still in the document although the handout never finished, so the next
    // start can claim them again.
    ASSERT_EQ(document->UnclaimedRewards.size(), 2u);
    const Rewards::RewardData first = Rewards::RewardDataJson::FromJson(document->UnclaimedRewards[0]);
    EXPECT_EQ(Rewards::Unbox<std::string>(first.at("RewardType")), "HardCurrency");
    EXPECT_EQ(Rewards::Unbox<int32_t>(first.at("Amount")), 5);
    // The older entry named Gacha, but the converted reward carries Empty: type and amount are
    // taken over, the source is not.
    EXPECT_EQ(Rewards::Unbox<std::string>(first.at("RewardSource")), "Empty");
    EXPECT_TRUE(storage->entries.empty());
}

// ---- Aquilor shop ----

// The shop's unclaimed items as the test sets them; a record of the transaction saves.
class FakeShop final : public AQB::Shop::IShopController {
public:
    // Returns the task of the current response, so a test has to set up its answer before the
    // claim sends its request.
    Runtime::Task<Online::HttpResponse<AQB::Shop::UnclaimedRewardItems>> GetUnclaimedItemsAsync() override {
        ++requests;
        return response.Task();
    }
    void SaveTransaction(int32_t transactionId) override {
        // Stored before the callback runs. The claim's condition compares this number with the
        // backend's, so saving is what ends a claim.
        lastClaimed = transactionId;
        if (onSave) onSave(transactionId);
    }
    Runtime::TaskCompletionSource<Online::HttpResponse<AQB::Shop::UnclaimedRewardItems>> response;
    // Starts below the fixture's backend number 9, so unless a test changes one of them there is
    // something to claim.
    int32_t lastClaimed = 3;
    int requests = 0;
    std::function<void(int32_t)> onSave;
};

class AquilorShopTest : public ClaimActionTest {
protected:
    AquilorShopTest() {
        services.Shop = shop;
        services.RewardSystem = rewards;
        // With 3 saved and 9 at the backend the claim is due; after 9 is saved, 9 < 9 is false and
        // it is over.
        services.HasUnclaimedItems = [this] { return shop->lastClaimed < backendLast; };
        services.BackendLastTransactionId = [this] { return backendLast; };
        shop->onSave = [this](int32_t id) {
            // The number of registered rewards is read at the moment of the save, so the text
            // itself proves that registering came first.
            events.push_back("save " + std::to_string(id) + " with " + std::to_string(rewards->registered.size()) +
                             " registered");
        };
        rewards->onGive = [this] { events.push_back("show " + std::to_string(rewards->given.size())); };
    }
    Rewards::RewardPtr Reward(int32_t amount) {
        return std::make_shared<RewardTesting::TestReward>(RewardTesting::Kind::HardCurrency, amount,
                                                           Rewards::RewardData());
    }
    void Answer(std::vector<AQB::Shop::UnclaimedRewardItem> items) {
        // A completion source takes one result only, so a new one replaces the source that an
        // earlier answer may have used up.
        shop->response = {};
        Online::HttpResponse<AQB::Shop::UnclaimedRewardItems> answer;
        answer.Response = std::make_shared<std::vector<AQB::Shop::UnclaimedRewardItem>>(std::move(items));
        shop->response.SetResult(answer);
    }
    // Runs one whole start: a new action, its condition and, if that holds, its routine. Returns
    // false when the action doesn't apply, and otherwise expects it to end within two frames,
    // which it can because the response is already there.
    bool Claim() {
        ActionClaimDirurEzorRewards action(services);
        if (!action.ConditionPassed()) return false;
        auto done = Run(action.Execute(std::make_shared<StartupActionContext>()));
        Frames(2);
        EXPECT_TRUE(*done);
        return true;
    }

    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<RecordingRewardSystem> rewards = std::make_shared<RecordingRewardSystem>();
    int32_t backendLast = 9;
    std::vector<std::string> events;
    ActionClaimDirurEzorRewards::Services services;
};

TEST_F(AquilorShopTest, AFailedRequestKeepsTheClaimForTheNextStartAnEmptyOneRecordsTheBackendsLast) {
    Online::HttpResponse<AQB::Shop::UnclaimedRewardItems> failed;
    failed.Error = Online::DetailedErrorResponse{};
    shop->response.SetResult(failed);
    ASSERT_TRUE(Claim());
    // The saved number must stay at 3. Moving it on after an error would make the condition false,
    // and the items would never be asked for again.
    EXPECT_EQ(shop->lastClaimed, 3) << "no undelivered purchase is marked claimed";
    EXPECT_TRUE(ActionClaimDirurEzorRewards(services).ConditionPassed()) << "the next start asks again";

    Answer({});
    ASSERT_TRUE(Claim());
    // An empty answer has no last item to take a number from, so the backend's 9 is saved;
    // otherwise every start would ask again for nothing.
    EXPECT_EQ(shop->lastClaimed, 9);
    EXPECT_FALSE(ActionClaimDirurEzorRewards(services).ConditionPassed());
    // Two claims and two further checks of the condition made two requests, so the condition
    // itself sends none.
    EXPECT_EQ(shop->requests, 2);
}

TEST_F(AquilorShopTest, EveryItemIsRegisteredAndTheLastIdSavedBeforeTheFirstIsShown) {
    backendLast = 7;
    Answer({{5, 0, Reward(10)}, {7, 0, Reward(20)}});
    ASSERT_TRUE(Claim());
    // A single show event with a count of two means both rewards went out in one call, after the
    // save. The saved 7 is the number of the last item, not of the first.
    EXPECT_EQ(events, (std::vector<std::string>{"save 7 with 2 registered", "show 2"}));
    ASSERT_EQ(rewards->given.size(), 2u);
    EXPECT_EQ(rewards->given[0]->Amount(), 10);
    EXPECT_EQ(rewards->given[1]->Amount(), 20);
    EXPECT_FALSE(ActionClaimDirurEzorRewards(services).ConditionPassed()) << "nothing is claimed twice";
}

TEST(AquilorShopConditionTest, WithoutTheShopThereIsNothingToClaimThrough) {
    // The shop is left null while the other services report something to claim, so the refusal can
    // come only from the missing shop.
    ActionClaimDirurEzorRewards::Services services;
    services.HasUnclaimedItems = [] { return true; };
    services.BackendLastTransactionId = [] { return 5; };
    EXPECT_FALSE(ActionClaimDirurEzorRewards(services).ConditionPassed());
}

TEST(SeasonRewardConditionTest, TheRewardIsDueOnlyWithTheChallengeOnAndEitherSideHoldingIt) {
    struct Case {
        bool enabled, tournament, backend, due;
    };
    // The first case has the reward on both sides but the challenge off, which must outweigh them.
    // The next two show that one side is enough, and the last that the switch alone is not.
    for (const Case& c : {Case{false, true, true, false}, Case{true, true, false, true}, Case{true, false, true, true},
                          Case{true, false, false, false}}) {
        ActionClaimSeasonReward::Services services;
        services.DailyScoreChallengeEnabled = [c] { return c.enabled; };
        services.TournamentHasSeasonReward = [c] { return c.tournament; };
        services.BackendHasSeasonReward = [c] { return c.backend; };
        EXPECT_EQ(ActionClaimSeasonReward(services).ConditionPassed(), c.due)
            << "challenge " << c.enabled << ", tournament " << c.tournament << ", backend " << c.backend;
    }
}

// The queue builds every registered action at each pass: with no service to be found each of these
// is still built under its table Id, and none applies.
TEST(ShellStartupActionRegistryTest, EveryShellActionIsBuiltUnderItsTableIdAndAppliesToNothingWithoutServices) {
    const StartupConfiguration table;
    std::vector<std::string> ids;
    // Both lists are joined, as this test asks only that an action is in the table and not on
    // which side of the menu it runs.
    for (const auto* list : {&table.ActionsBeforeMenuShown, &table.ActionsAfterMenuShown})
        for (const auto& entry : *list) ids.push_back(entry.Id);
    auto registry = StartupActionRegistry::BuiltIn();
    for (const char* id :
         {"ActionBannedPlayers", "ActionConcentPopup", "ActionAgeCheckPopup", "ActionClaimCoreBirdUnlock",
          "ActionClaimGuestBirdUnlock", "ActionClaimSagaHats", "ActionClaimSeasonReward", "ActionClaimUnclaimedRewards",
          "ActionClaimDirurEzorRewards", "ActionClaimLevelRewards"}) {
        SCOPED_TRACE(id);
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "not in the table";
        // Created with a null second argument, so each action has to cope without services when it
        // is built as well as when its condition is asked.
        std::shared_ptr<StartupAction> action = registry->Create(id, nullptr);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->ConditionPassed());
    }
}

// The jetpack-run announcement: after the menu between the power-grind and the clans-league
// announcements, at most once a day; built under its table Id, it announces nothing without events.
TEST(ShellStartupActionRegistryTest, TheJetpackRunAnnouncementIsADailyEntryBetweenItsNeighbours) {
    const StartupConfiguration table;
    const auto& after = table.ActionsAfterMenuShown;
    const char* id = "Brask.Tezra.Events.JetpackRunEvent.Startup.ActionJetpackRunEventAnnouncement";
    auto at = [&](const std::string& name) {
        return std::find_if(after.begin(), after.end(), [&](const StartupActionConfig& c) { return c.Id == name; });
    };
    auto entry = at(id);
    // Stops the test when the entry is missing, as the lines below read through the iterator.
    ASSERT_NE(entry, after.end());
    // The cadence is in minutes, and 24 x 60 = 1440 makes one day.
    EXPECT_EQ(entry->CadenceInMinutes, 1440);
    EXPECT_FALSE(entry->ShouldBreakFlow);
    EXPECT_EQ(entry->RequiredSagaLevel, 0);
    // The position in the list is part of what is checked, so an entry added directly beside this
    // one makes the test fail even if the entry itself is unchanged.
    EXPECT_EQ(std::prev(entry)->Id, "Events.PowerGrind.Startup.ActionPowerGrindEventAnnouncement");
    EXPECT_EQ(std::next(entry)->Id, "StartScreen.Actions.ActionClansLeagueAnnouncement");

    std::shared_ptr<StartupAction> action = StartupActionRegistry::BuiltIn()->Create(id, nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->ConditionPassed());
}

// The tower climb's two entries after the menu: the leftover claim at every pass, the announcement
// at most once a day; both are built under their table Ids.
TEST(ShellStartupActionRegistryTest, TheTowerClimbClaimAndAnnouncementAreRegisteredUnderTheirTableEntries) {
    const StartupConfiguration table;
    const auto& after = table.ActionsAfterMenuShown;
    auto registry = StartupActionRegistry::BuiltIn();
    struct Case {
        const char* id;
        int32_t cadence;
    };
    // A cadence of 0 sets no interval between runs, so the claim can run at each pass, while 1440
    // minutes hold the announcement to one a day.
    for (const Case& c : {Case{"Events.PowerGrind.Startup.ActionClaimPowerGrindEventRewards", 0},
                          Case{"Events.PowerGrind.Startup.ActionPowerGrindEventAnnouncement", 1440}}) {
        SCOPED_TRACE(c.id);
        auto entry =
            std::find_if(after.begin(), after.end(), [&](const StartupActionConfig& e) { return e.Id == c.id; });
        ASSERT_NE(entry, after.end());
        EXPECT_EQ(entry->CadenceInMinutes, c.cadence);
        EXPECT_FALSE(entry->ShouldBreakFlow);
        EXPECT_EQ(entry->RequiredSagaLevel, 0);
        // Only asks whether the name is known and builds nothing, so it works for the claim too.
        EXPECT_TRUE(registry->Contains(c.id));
    }
    // The claim needs the player-data storage; the announcement is made without any service.
    std::shared_ptr<StartupAction> announcement =
        registry->Create("Events.PowerGrind.Startup.ActionPowerGrindEventAnnouncement", nullptr);
    ASSERT_NE(announcement, nullptr);
    EXPECT_FALSE(announcement->ConditionPassed());
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
