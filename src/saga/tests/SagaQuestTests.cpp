// Saga quests: which quest a chapter's first level gets and keeps, how the two types count, the
// merge of two copies, completion (reward first, popup hidden on every path), the quest popup's
// buttons and its analytics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/tests/HudFakes.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/SagaInstallers.h"
#include "saga/quests/SagaQuestPopups.h"
#include "saga/quests/SagaQuests.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Saga::Quests {
namespace {

using Configuration::SagaChapterQuestsConfiguration;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Serves one document that can be changed. Value returns the same pointer until the test replaces
// it, so what a controller writes can be read back through value.
template <class T>
struct Data final : Commons::Persistence::IPersistentDataProvider<T> {
    std::shared_ptr<T> value = std::make_shared<T>();
    std::shared_ptr<T> Value() const override { return value; }
};

struct LoggedEvent {
    std::string name;
    Analytics::AnalyticsFields fields;
    std::string Field(const std::string& key) const {
        const auto* value = fields.Find(key);
        return value && *value ? **value : std::string("<none>");
    }
};

class Logger final : public Analytics::IAnalyticsLogger {
public:
    std::vector<LoggedEvent> events;
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields& fields) override {
        // Events are kept in the order of the calls, so back() is the latest one; the popup tests
        // check it right after each action.
        events.push_back({name, fields});
    }
    void LogPostInstall(const std::string&) override {}
    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& event : events) count += event.name == name ? 1 : 0;
        return count;
    }
};

// Adds one recognisable field, as PlayerStateFields does, so a test can see that both were asked
// to fill the event and that the session came first.
struct SessionFields final : Analytics::ISessionAnalytics {
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Add("session_id", "s1"); }
    int SessionCount() const override { return 1; }
};
struct PlayerStateFields final : Analytics::IPlayerStateAnalytics {
    void SetPlayerState(Analytics::AnalyticsFields& fields) override { fields.Add("player_level", "7"); }
};

// One object plays both the gate locator and the tutorial queue, which is why the fixture passes
// it twice to the arena's availability provider.
class Features final : public IFeatureGateLocator, public IFeatureUnlockTutorialQueue {
public:
    bool arenaUnlocked = false;
    bool tutorialQueued = false;

    struct Gate final : IFeatureGate {
        bool unlocked;
        explicit Gate(bool unlocked) : unlocked(unlocked) {}
        FeatureAccessResult RequestAccess() override { return {unlocked, 0, {}}; }
    };
    std::shared_ptr<IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
        // The gate takes a copy of the state. A later change of arenaUnlocked is seen by the next
        // GetGate call, not by a gate already handed out, and features other than Arena stay
        // locked.
        return std::make_shared<Gate>(feature == FeatureUnlock::FeatureUnlock::Arena && arenaUnlocked);
    }
    bool IsTutorialQueued(FeatureUnlock::FeatureUnlock) override { return tutorialQueued; }
};

// Builds a test reward from data with a "RewardType"; throws for any other, as the factory does for
// data it cannot read.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> SagaQuestTestsRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data) return nullptr;
        // The test of a reward that cannot be built reaches this throw by erasing the key from the
        // chapter's data.
        if (!call.data.contains("RewardType")) throw Runtime::ArgumentException("No RewardType in the reward data.");
        // Type and amount are fixed whatever the data says; the key's presence is tested, its
        // value is not read.
        return std::make_shared<RewardTesting::TestReward>(Rewards::RewardModels::RewardType::HardCurrency, 5,
                                                           call.data);
    };
    return factory;
}

// The co_return makes this a coroutine although it has nothing to do, so callers get a valid
// routine to run.
Engine::Routine SagaQuestTestsNothing() { co_return; }

// Hands out by completing `handout` (or failing it).
class RewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = Rewards::RewardModels::RewardSource;
    // Stays pending until a test settles it, which lets the test look at the state between the
    // start of a hand-out and its end.
    std::shared_ptr<Runtime::TaskCompletionSource<void>> handout =
        std::make_shared<Runtime::TaskCompletionSource<void>>();
    Rewards::RewardList given;

    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, Source, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        // The rewards are stored before the pending task is returned, so given can be checked
        // while the hand-out is still open.
        given = std::move(rewards);
        return handout->Task();
    }
    // Records nothing and is finished at once. A quest reward sent through this overload would
    // leave given empty and fail the size check in the completion test.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return SagaQuestTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { return SagaQuestTestsNothing(); }
    Engine::Routine GiveRewards(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return SagaQuestTestsNothing();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return SagaQuestTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return SagaQuestTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return SagaQuestTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return SagaQuestTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }
};

class CompletedPopups final : public ISagaQuestCompletedPopupFactory {
public:
    struct Popup final : ISagaQuestCompletedPopup {
        // Points at the list in the factory, so the calls of several popups land in one log in
        // their true order. The factory must outlive its popups.
        std::vector<std::string>* calls;
        void Show() override { calls->push_back("show"); }
        void Hide() override { calls->push_back("hide"); }
    };
    std::vector<std::string> calls;
    std::shared_ptr<ISagaQuestCompletedPopup> Create() override {
        auto popup = std::make_shared<Popup>();
        popup->calls = &calls;
        return popup;
    }
};

class Handler final : public ISagaQuestCompletionHandler {
public:
    std::vector<std::shared_ptr<ISagaQuest>> completed;
    void HandleSagaQuestCompletion(const std::shared_ptr<ISagaQuest>& quest) override { completed.push_back(quest); }
};

// The target id names the costume set of a CollectHats quest; WinArena quests in these tests leave
// it empty.
SagaQuestConfiguration Quest(std::string type, int32_t target, std::string targetId = "") {
    SagaQuestConfiguration quest;
    quest.Type = std::move(type);
    quest.TargetAmount = target;
    quest.TargetId = std::move(targetId);
    return quest;
}

SagaChapterQuestsConfiguration SagaQuestTestsChapter(int32_t id, std::optional<SagaQuestConfiguration> main,
                                                     std::optional<SagaQuestConfiguration> fallback = std::nullopt) {
    SagaChapterQuestsConfiguration chapter;
    chapter.ChapterId = id;
    chapter.MainQuest = std::move(main);
    chapter.FallbackQuest = std::move(fallback);
    // RewardData is empty until it is given a dictionary here; the inserts below reach through it
    // and need one to be there.
    chapter.RewardData = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>();
    chapter.RewardData->insert_or_assign("RewardType",
                                         Runtime::Json::JsonValue(nlohmann::ordered_json("HardCurrency")));
    chapter.RewardData->insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(5)));
    return chapter;
}

class SagaQuestTest : public EngineTests::EngineTest {
protected:
    SagaQuestTest() {
        // Enabled from the start, so a test just lists its chapters; switching this off hides a
        // quest even when its chapter already has a record.
        configuration->value.IsEnabled = true;
        localization = std::make_shared<Tezra::Run::Testing::KeyLocalization>();
    }

    // Controllers built here share the fixture's documents and fakes. The callbacks capture this,
    // so neither a controller nor a quest it made may be used after the fixture is gone.
    std::shared_ptr<SagaQuestsController> MakeController() {
        SagaQuestsController::Services services;
        services.Configuration = configuration;
        services.Data = data;
        services.Save = [this] { ++saves; };
        // Factories and availability providers cover the same two types, CollectHats and WinArena.
        // A new quest type needs an entry in both lists; DefeatBoss is in neither and serves as
        // the unknown type below.
        services.Factories = {std::make_shared<CollectHatsQuestFactory>([this] {
                                  return std::make_shared<CollectHatsQuest>(costumes, localization, nullptr, nullptr);
                              }),
                              std::make_shared<WinArenaQuestFactory>([this] {
                                  // The quest gets a way to look up the progress, not a copy of
                                  // its numbers, so wins added later by a test are counted.
                                  return std::make_shared<WinArenaQuest>([this] { return &progress; }, localization);
                              })};
        services.AvailabilityProviders = {std::make_shared<CollectHatsQuestAvailabilityProvider>(),
                                          std::make_shared<WinArenaQuestAvailabilityProvider>(features, features)};
        services.Analytics = MakeAnalytics();
        services.RewardFactory = rewardFactory;
        services.RewardSystem = rewardSystem;
        services.CompletedPopups = completedPopups;
        return std::make_shared<SagaQuestsController>(std::move(services));
    }

    std::shared_ptr<SagaQuestsAnalytics> MakeAnalytics() {
        return std::make_shared<SagaQuestsAnalytics>(logger, std::make_shared<PlayerStateFields>(),
                                                     std::make_shared<SessionFields>());
    }

    void OwnPart(const std::string& setId) {
        // Each call adds an entry even if the set already has one with the same part name, so two
        // calls for Pirates count as 2.
        costumes->value->OwnedParts.emplace_back(setId, "part", 1,
                                                 GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic);
    }

    std::shared_ptr<FakeConfigurationDataProvider<SagaQuestsConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SagaQuestsConfiguration>>();
    std::shared_ptr<Data<SagaQuestsPersistentData>> data = std::make_shared<Data<SagaQuestsPersistentData>>();
    std::shared_ptr<Data<Costumes::PersistentCostumeData>> costumes =
        std::make_shared<Data<Costumes::PersistentCostumeData>>();
    std::shared_ptr<Features> features = std::make_shared<Features>();
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> rewardFactory = SagaQuestTestsRewardFactory();
    std::shared_ptr<RewardSystem> rewardSystem = std::make_shared<RewardSystem>();
    std::shared_ptr<CompletedPopups> completedPopups = std::make_shared<CompletedPopups>();
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization;
    Player::PlayerProgress progress;
    int saves = 0;
};

TEST_F(SagaQuestTest, OnlyTheFirstLevelOfAnEnabledConfiguredChapterHasAQuestAndItsStartIsLoggedOnce) {
    configuration->value.Chapters = {SagaQuestTestsChapter(2, Quest(kCollectHatsType, 3, "Pirates"))};
    auto controller = MakeController();
    EXPECT_EQ(controller->TryGetQuest(2, 2), nullptr) << "level 2 of the chapter";
    EXPECT_EQ(controller->TryGetQuest(3, 1), nullptr) << "a chapter without an entry";
    // Neither refused query may leave a record behind, or a chapter would count as started without
    // a quest.
    EXPECT_TRUE(data->value->QuestsData.empty());

    auto first = controller->TryGetQuest(2, 1);
    ASSERT_NE(first, nullptr);
    auto second = controller->TryGetQuest(2, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "a new object at each call";
    EXPECT_EQ(first->QuestId(), 2);
    EXPECT_EQ(first->ChapterId(), 2);
    // Two calls but one record: the second call finds the record of chapter 2 and builds another
    // quest object from it, which is also why the start is logged once.
    ASSERT_EQ(data->value->QuestsData.size(), 1u);
    EXPECT_FALSE(data->value->QuestsData[0].IsFallback);
    ASSERT_EQ(logger->Count("saga_quest_started"), 1) << "once per chapter";
    EXPECT_EQ(logger->events[0].Field("details"), "CollectHats");
    // The description and the quest id both carry the chapter id as text.
    EXPECT_EQ(logger->events[0].Field("description"), "2");
    EXPECT_EQ(logger->events[0].Field("quest_id"), "2");
    EXPECT_EQ(logger->events[0].fields.begin()->first, "session_id") << "session data first, then player state";
    // Asks for at least one save, not an exact number, so the test does not fix how often the
    // controller saves while starting a quest.
    EXPECT_GE(saves, 1);

    configuration->value.IsEnabled = false;
    EXPECT_EQ(controller->TryGetQuest(2, 1), nullptr) << "disabled, even with a record";
}

TEST_F(SagaQuestTest, AMainWinArenaQuestWhileTheArenaIsLockedGivesTheFallbackForGood) {
    configuration->value.Chapters = {
        SagaQuestTestsChapter(4, Quest(kWinArenaType, 3), Quest(kCollectHatsType, 2, "Knights"))};
    auto controller = MakeController();
    auto quest = controller->TryGetQuest(4, 1);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->QuestType().Value, "CollectHats");
    // The choice is written to the record at the first query; the later queries depend on this
    // flag.
    EXPECT_TRUE(data->value->QuestsData[0].IsFallback);

    // The main quest would be available now. The stored flag decides instead, so a player does not
    // lose a quest already begun when the arena opens.
    features->arenaUnlocked = true;
    quest = controller->TryGetQuest(4, 1);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->QuestType().Value, "CollectHats") << "the choice is kept after the unlock";

    features->arenaUnlocked = false;
    features->tutorialQueued = true;
    // The record still says fallback, and the fallback is now a WinArena quest too. With the gate
    // locked it is withheld despite the record, and a queued tutorial does not make up for the
    // locked gate.
    configuration->value.Chapters = {SagaQuestTestsChapter(4, Quest(kWinArenaType, 3), Quest(kWinArenaType, 1))};
    EXPECT_EQ(controller->TryGetQuest(4, 1), nullptr) << "neither quest available";
}

TEST_F(SagaQuestTest, AWinArenaQuestCountsWinsSinceItsStartAndACollectHatsQuestAllOwnedPartsOfTheSet) {
    features->arenaUnlocked = true;
    progress.TotalNumberOfArenaWins = 12;
    OwnPart("Pirates");
    OwnPart("Knights");
    configuration->value.Chapters = {SagaQuestTestsChapter(1, Quest(kWinArenaType, 3)),
                                     SagaQuestTestsChapter(2, Quest(kCollectHatsType, 5, "Pirates"))};
    auto controller = MakeController();
    // The total at this first call, 12, becomes the starting point: 12 - 12 gives 0 now, and 15 -
    // 12 gives 3 after the wins added below.
    auto arena = controller->TryGetQuest(1, 1);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->CurrentValue(), 0);
    EXPECT_EQ(arena->TargetValue(), 3);
    EXPECT_EQ(arena->Description(), "SagaQuestBlock-Popup-QuestContent-ArenaMatch|3")
        << "the key formatted with the target";
    progress.TotalNumberOfArenaWins = 15;
    EXPECT_EQ(controller->TryGetQuest(1, 1)->CurrentValue(), 3);

    auto hats = controller->TryGetQuest(2, 1);
    ASSERT_NE(hats, nullptr);
    // Two parts are owned but one is from Knights, so the set named in the quest counts 1.
    EXPECT_EQ(hats->CurrentValue(), 1) << "the part owned before the start counts";
    OwnPart("Pirates");
    // The same quest object gives the new count, so the value is worked out from the costume data
    // at each call and not fixed when the quest is made.
    EXPECT_EQ(hats->CurrentValue(), 2);
}

TEST_F(SagaQuestTest, ServerDataThatCannotBeUsedGivesNoQuestAndSaysSoOnce) {
    TestSupport::ExpectLoggedErrors expected;
    configuration->value.Chapters = {SagaQuestTestsChapter(1, Quest("DefeatBoss", 3)),
                                     SagaQuestTestsChapter(2, Quest(kCollectHatsType, 2, "A")),
                                     SagaQuestTestsChapter(2, Quest(kWinArenaType, 9))};
    auto controller = MakeController();
    EXPECT_EQ(controller->TryGetQuest(1, 1), nullptr);
    EXPECT_EQ(controller->TryGetQuest(1, 1), nullptr);
    // Counted before chapters 2 and 3 are queried, so the number belongs to DefeatBoss alone. Two
    // queries give one error: the controller remembers what it has already reported, which keeps a
    // map that asks often from filling the log.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << "an unknown type is logged once";

    auto duplicate = controller->TryGetQuest(2, 1);
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(duplicate->QuestType().Value, "CollectHats") << "the first entry of a chapter wins";

    // The record says fallback, but the chapter has none any more.
    Persistence::SagaQuestPersistentData stale;
    stale.ChapterId = 3;
    stale.IsFallback = true;
    // The record is planted straight into the stored data, while the chapter has a main quest that
    // could be used. The controller must not switch to it: a record that says fallback is honoured
    // or gives nothing.
    data->value->QuestsData.push_back(stale);
    configuration->value.Chapters.push_back(SagaQuestTestsChapter(3, Quest(kCollectHatsType, 2, "A")));
    EXPECT_EQ(controller->TryGetQuest(3, 1), nullptr);
}

TEST_F(SagaQuestTest, MergingKeepsThisCopysRecordsAndAddsTheOtherCopysMissingChapters) {
    auto local = std::make_shared<SagaQuestsPersistentData>();
    // The first value is the chapter id and the last the initial amount, as the checks below show.
    local->QuestsData.push_back({3, false, false, 7});
    auto cloud = std::make_shared<SagaQuestsPersistentData>();
    cloud->QuestsData.push_back({2, true, true, 1});
    cloud->QuestsData.push_back({3, true, true, 99});
    auto merged = std::dynamic_pointer_cast<SagaQuestsPersistentData>(local->Resolve(cloud));
    // Resolve changes the object it is called on and returns that same object, so a holder of
    // local sees the merged list too.
    ASSERT_EQ(merged, local);
    ASSERT_EQ(merged->QuestsData.size(), 2u);
    EXPECT_EQ(merged->QuestsData[0].ChapterId, 3);
    // Chapter 3 is in both copies, and the local one stays with 7 although the other is completed
    // and has 99. No field is combined: a record is kept or added whole.
    EXPECT_EQ(merged->QuestsData[0].InitialAmount, 7) << "the local chapter-3 record stays";
    EXPECT_FALSE(merged->QuestsData[0].IsCompleted);
    // Chapter 2 is added behind the local records, giving the order 3, 2; the list is not sorted
    // by chapter.
    EXPECT_EQ(merged->QuestsData[1].ChapterId, 2);
    EXPECT_TRUE(merged->QuestsData[1].IsCompleted);

    auto read = Runtime::Json::Deserialize<SagaQuestsPersistentData>(
        R"({"QuestsData": [{"ChapterId": 5, "IsFallback": true, "InitialAmount": 4}], "Future": 1})");
    EXPECT_EQ(read.QuestsData[0].InitialAmount, 4);
    // A program that does not know a member would otherwise erase it from the player's data at its
    // next save.
    EXPECT_NE(Runtime::Json::Serialize(read).find("\"Future\":1"), std::string::npos) << "unknown members are kept";
}

TEST_F(SagaQuestTest, CompletingBuildsTheRewardFirstThenCompletesHandsOutAndHidesThePopup) {
    configuration->value.Chapters = {SagaQuestTestsChapter(1, Quest(kCollectHatsType, 1, "A"))};
    auto controller = MakeController();
    Handler handler;
    controller->AddQuestCompletionHandler(&handler);
    auto quest = controller->TryGetQuest(1, 1);
    // The call runs without a pause up to the pending hand-out, so the checks down to the one for
    // an unfinished task need no frame step.
    Runtime::Task<void> completing = controller->CompleteQuestAsync(quest);
    EXPECT_TRUE(quest->IsCompleted());
    // The handler gets the very object passed in, compared by pointer, and has been told before
    // the reward is handed out.
    EXPECT_EQ(handler.completed, std::vector<std::shared_ptr<ISagaQuest>>{quest});
    EXPECT_EQ(logger->Count("saga_quest_completed"), 1);
    EXPECT_EQ(rewardFactory->Sources(),
              std::vector<Rewards::RewardModels::RewardSource>{Rewards::RewardModels::RewardSource::SagaQuest});
    EXPECT_EQ(rewardSystem->given.size(), 1u);
    EXPECT_EQ(completedPopups->calls, std::vector<std::string>{"show"});
    EXPECT_FALSE(completing.IsCompleted()) << "waits for the hand-out";
    // Failing the source resumes the waiting method right here, so the lines below see the faulted
    // task and the hidden popup without a frame in between.
    rewardSystem->handout->SetException(std::make_exception_ptr(Runtime::InvalidOperationException("lost")));
    EXPECT_TRUE(completing.IsFaulted());
    (void)completing.Exception();
    EXPECT_EQ(completedPopups->calls, (std::vector<std::string>{"show", "hide"})) << "hidden after a failed hand-out";
    // The completion is stored before the hand-out and is not taken back when that fails, so a
    // newly fetched quest still reads as completed.
    EXPECT_TRUE(controller->TryGetQuest(1, 1)->IsCompleted());
}

TEST_F(SagaQuestTest, ARewardThatCannotBeBuiltLeavesTheQuestOpenAndNoPopupShown) {
    TestSupport::ExpectLoggedErrors expected("stays open");
    auto chapter = SagaQuestTestsChapter(1, Quest(kCollectHatsType, 1, "A"));
    // Without this key the fake factory throws, which stands for server data that cannot be turned
    // into a reward.
    chapter.RewardData->erase("RewardType");
    configuration->value.Chapters = {chapter};
    auto controller = MakeController();
    auto quest = controller->TryGetQuest(1, 1);
    Runtime::Task<void> completing = controller->CompleteQuestAsync(quest);
    // The hand-out source is never settled in this test, so a finished task shows that the method
    // gave up before reaching the hand-out.
    EXPECT_TRUE(completing.IsCompleted());
    // The quest is marked only after the reward was built, so it can be completed later. In the
    // other order the player would end up with a completed quest and no reward.
    EXPECT_FALSE(quest->IsCompleted());
    EXPECT_TRUE(completedPopups->calls.empty());
    EXPECT_EQ(logger->Count("saga_quest_completed"), 0);
}

// Keeps the click handlers it is given, so a test presses a button by calling the stored delegate
// and gets the task of that click. It has no widgets and needs no engine frames.
class FakeQuestView final : public UI::ISagaQuestPopupView {
public:
    ::Brask::Tezra::UI::ClickAsyncDelegate goToTarget, unlock, close;
    std::string type, description;
    // Starts at -1 because 0 is a real progress value; a test can tell progress that was set to 0
    // from progress never set.
    int32_t current = -1, target = -1;
    int shown = 0, hidden = 0;
    void SetButtonGoToTargetListener(::Brask::Tezra::UI::ClickAsyncDelegate h) override { goToTarget = std::move(h); }
    void SetButtonUnlockListener(::Brask::Tezra::UI::ClickAsyncDelegate h) override { unlock = std::move(h); }
    void SetButtonCloseListener(::Brask::Tezra::UI::ClickAsyncDelegate h) override { close = std::move(h); }
    void SetQuestType(const std::string& t) override { type = t; }
    void SetDescription(const std::string& d) override { description = d; }
    void SetProgress(int32_t c, int32_t t) override {
        current = c;
        target = t;
    }
    void ShowView() override { ++shown; }
    // Finishes at once in place of a tween, so a click's task does not depend on animation time.
    Runtime::Task<void> HideAfterTweenAsync() override {
        ++hidden;
        return Runtime::CompletedTask();
    }
};

TEST_F(SagaQuestTest, TheQuestPopupLogsItsContextAndStatusAndUnlockCompletesTheQuest) {
    configuration->value.Chapters = {SagaQuestTestsChapter(6, Quest(kCollectHatsType, 1, "A"))};
    // One owned part reaches the target of 1, so the popup logs the context SagaQuestComplete;
    // below the target it would be SagaQuestActive.
    OwnPart("A");
    auto controller = MakeController();
    // A second analytics object, but over the same logger as the controller's, so popup and quest
    // events end up in one list.
    auto analytics = MakeAnalytics();
    FakeQuestView view;
    UI::SagaQuestPopupPresenter presenter(&view, controller, analytics);
    // The quest has to be set before Show, whose event carries its chapter and quest id. Setting
    // it already fills the view with type and progress.
    presenter.SetQuest(controller->TryGetQuest(6, 1));
    EXPECT_EQ(view.type, "CollectHats");
    EXPECT_EQ(view.current, 1);
    presenter.Show();
    EXPECT_EQ(view.shown, 1);
    ASSERT_EQ(logger->events.back().name, "popup_shown");
    EXPECT_EQ(logger->events.back().Field("context"), "SagaQuestComplete");
    EXPECT_EQ(logger->events.back().Field("description"), "6");
    EXPECT_EQ(logger->events.back().Field("entry_point"), "Saga");
    EXPECT_EQ(logger->events.back().Field("quest_id"), "6");

    // The popup is hidden and both events are logged while the hand-out is still pending; the task
    // is checked for its end after the source gets its result.
    Runtime::Task<void> unlocked = view.unlock();
    EXPECT_EQ(view.hidden, 1);
    EXPECT_EQ(logger->Count("popup_closed"), 1);
    EXPECT_EQ(logger->Count("saga_quest_completed"), 1);
    rewardSystem->handout->SetResult();
    EXPECT_TRUE(unlocked.IsCompleted());
    EXPECT_EQ(completedPopups->calls, (std::vector<std::string>{"show", "hide"}));

    struct Case {
        bool goToTarget;
        const char* status;
    };
    // Both buttons are pressed after the unlock has already closed the popup, with no Show in
    // between. Each press still logs a popup_closed event, and going to the target counts as
    // success while the close button counts as closed.
    for (const Case& c : {Case{true, "success"}, Case{false, "closed"}}) {
        Runtime::Task<void> closed = c.goToTarget ? view.goToTarget() : view.close();
        EXPECT_TRUE(closed.IsCompleted());
        EXPECT_EQ(logger->events.back().name, "popup_closed");
        EXPECT_EQ(logger->events.back().Field("status"), c.status);
    }
}

TEST_F(SagaQuestTest, TheViewShowsOnlyUnlockAndTheCheckMarkAtTheTargetAndOnlyTheQuestTypesIcon) {
    auto* view = MakeWith<UI::SagaQuestPopupView>("QuestPopup");
    auto* goTo = MakeWith<::Brask::Tezra::UI::GUI::Button>("GoTo");
    auto* unlock = MakeWith<::Brask::Tezra::UI::GUI::Button>("Unlock");
    auto* close = MakeWith<::Brask::Tezra::UI::GUI::Button>("Close");
    auto* progress = MakeWith<UI::SagaQuestPopupProgressView>("Progress");
    auto* label = MakeWith<Engine::Widgets::Label>("ProgressLabel");
    Engine::GameObject* checkMark = Make("CheckMark");
    // The view is put together from the inside out: the progress part and the icon list get their
    // widgets first, then the view gets both. SetProgress and SetQuestType reach through these
    // links, so they come after the last Bind.
    progress->Bind(label, checkMark);
    auto* icons = MakeWith<UI::SagaQuestPopupIcons>("Icons");
    auto* hatsIcon = MakeWith<UI::SagaQuestPopupIcon>("HatsIcon");
    hatsIcon->SetQuestType("CollectHats");
    auto* arenaIcon = MakeWith<UI::SagaQuestPopupIcon>("ArenaIcon");
    arenaIcon->SetQuestType("WinArena");
    icons->Bind({hatsIcon, arenaIcon});
    view->Bind(goTo, unlock, close, icons, MakeWith<Engine::Widgets::Label>("Description"), progress);

    struct Case {
        int32_t current;
        bool reached;
    };
    // Starts at the target and then drops to 4 of 5, so the second pass shows that the buttons and
    // the check mark are switched back as well, not just switched on once.
    for (const Case& c : {Case{5, true}, Case{4, false}}) {
        SCOPED_TRACE(c.current);
        view->SetProgress(c.current, 5);
        EXPECT_EQ(label->Text(), std::to_string(c.current) + "/5");
        EXPECT_EQ(checkMark->ActiveSelf(), c.reached);
        EXPECT_EQ(unlock->GameObject()->ActiveSelf(), c.reached);
        EXPECT_EQ(goTo->GameObject()->ActiveSelf(), !c.reached);
        // At the target neither the close button nor the go-to-target button is shown; unlocking
        // is the one button left.
        EXPECT_EQ(close->GameObject()->ActiveSelf(), !c.reached);
    }
    view->SetQuestType("WinArena");
    EXPECT_FALSE(hatsIcon->GameObject()->ActiveSelf());
    EXPECT_TRUE(arenaIcon->GameObject()->ActiveSelf());
    // This type matches neither icon, so the arena icon left on by the previous call has to be
    // switched off, not merely left alone.
    view->SetQuestType("DefeatBoss");
    EXPECT_FALSE(arenaIcon->GameObject()->ActiveSelf()) << "no icon for an unknown type";
}

TEST_F(SagaQuestTest, ThePopupAnalyticsSendTheActiveContextAnEmptyDetailAndNoSource) {
    SagaQuestsPopupAnalytics analytics(logger, std::make_shared<PlayerStateFields>(),
                                       std::make_shared<SessionFields>());
    // False selects the context SagaQuestActive. The two 4s are the description and the quest id,
    // which are equal in this test, so it would not notice if they were swapped.
    analytics.LogPopupShown(false, 4, 4);
    analytics.LogPopupClosed(false, false, 4, 4);
    ASSERT_EQ(logger->events.size(), 2u);
    for (const LoggedEvent& event : logger->events) {
        SCOPED_TRACE(event.name);
        EXPECT_EQ(event.Field("context"), "SagaQuestActive");
        EXPECT_EQ(event.Field("details"), "");
        EXPECT_EQ(event.Field("description"), "4");
        EXPECT_EQ(event.Field("quest_id"), "4");
        EXPECT_EQ(event.Field("entry_point"), "Saga");
        EXPECT_EQ(event.Field("source"), "<none>");
        EXPECT_EQ(event.Field("last_event_id"), "<none>");
        EXPECT_EQ(event.Field("session_id"), "s1");
        EXPECT_EQ(event.Field("player_level"), "7");
    }
    EXPECT_EQ(logger->events[1].Field("status"), "closed");

    SagaQuestsPopupAnalytics withoutSession(logger, std::make_shared<PlayerStateFields>(), nullptr);
    // Without session analytics the whole event is dropped instead of being sent with fewer
    // fields, so the count stays at 2.
    withoutSession.LogPopupShown(true, 1, 1);
    EXPECT_EQ(logger->events.size(), 2u) << "not reported without the session analytics";
}

TEST_F(SagaQuestTest, TheInstalledWinArenaAvailabilityAsksTheArenasFeatureGate) {
    // Unlike Features, this locator records which features were asked for, and its gates point at
    // the flag instead of copying it. A later change is seen even through a gate the provider has
    // kept, so the test holds whether or not it keeps one.
    struct ArenaGates final : IFeatureGateLocator {
        struct Gate final : IFeatureGate {
            bool* unlocked;
            explicit Gate(bool* unlocked) : unlocked(unlocked) {}
            FeatureAccessResult RequestAccess() override { return {*unlocked, 0, {}}; }
        };
        bool unlocked = true;
        std::vector<FeatureUnlock::FeatureUnlock> asked;
        std::shared_ptr<IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
            asked.push_back(feature);
            return std::make_shared<Gate>(&unlocked);
        }
    };
    auto gates = std::make_shared<ArenaGates>();
    Runtime::DI::ContainerBuilder builder;
    // The test registers gates, configuration and stored data but no tutorial queue, so the
    // arena's availability has to come out without one being registered here.
    builder.RegisterInstance(gates).As<IFeatureGateLocator>();
    builder.RegisterInstance(configuration)
        .As<Commons::Configuration::IConfigurationDataProvider<SagaQuestsConfiguration>>();
    builder.RegisterInstance(data).As<Commons::Persistence::IPersistentDataProvider<SagaQuestsPersistentData>>();
    Wirework::SagaQuestsInstaller().Install(builder);
    auto container = builder.Build();
    std::shared_ptr<ISagaQuestAvailabilityProvider> arena;
    // Several providers can stand behind this interface, so each is asked whether it handles the
    // WinArena type instead of relying on the order of registration.
    for (const auto& provider : container->ResolveAll<ISagaQuestAvailabilityProvider>()) {
        if (provider->CanProvideAvailability(kWinArenaType)) arena = provider;
    }
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->IsAvailable()) << "the registered gate grants the arena";
    // Resolving the providers and the first IsAvailable call together asked for one gate. The
    // check must stay ahead of the second call below, which may ask again.
    EXPECT_EQ(gates->asked, std::vector<FeatureUnlock::FeatureUnlock>{FeatureUnlock::FeatureUnlock::Arena});
    gates->unlocked = false;
    EXPECT_FALSE(arena->IsAvailable());
    container->Dispose();
}

TEST_F(SagaQuestTest, TheHideWaitLooksOnceAFrameAlsoWithNoOrTinyFrameTimes) {
    auto operation = std::make_shared<::Brask::Tezra::UI::AsyncOperation>();
    Runtime::Task<void> waiting = UI::WaitUntilFinishedAsync(operation);  // no frame has run: no frame time
    EXPECT_FALSE(waiting.IsCompleted());
    // The two steps add up to 0.4 milliseconds. Counted in whole milliseconds such a frame is 0
    // long, and the wait must still go on from frame to frame without ending early.
    loop.Step(0.0002);
    loop.Step(0.0002);
    EXPECT_FALSE(waiting.IsCompleted()) << "frames shorter than a millisecond";
    operation->MarkAsFinished();
    // The waiting task looks at the operation once a frame, so a step has to follow the marking
    // before the task can be expected to be finished.
    loop.Step(kFrame);
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_TRUE(UI::WaitUntilFinishedAsync(operation).IsCompleted()) << "a finished operation is not waited for";
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Quests
