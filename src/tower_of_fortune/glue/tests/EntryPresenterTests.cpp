// The tower entry's presenter (collecting, forfeiting, the jackpot-egg reports), its handler list
// and the tower's badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/Routine.h"
#include "player/config/GameMasterData.h"
#include "player/controller/GameDataProvider.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/tower_of_fortune/TowerOfFortuneRewardFactories.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "tower_of_fortune/glue/entry/EntryPresenter.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruStats.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;
using Testing::MakeReward;

// The co_return makes this a coroutine that ends on its first step, so the interface's routine
// methods can return something valid. A plain empty body would flow off the end of a non-void
// function.
Engine::Routine EntryPresenterTestsNothing() { co_return; }

// Keeps the whole story of a collection in one list of steps.
struct Journal {
    // The view, the model, the reward system and the service lambdas append to this one vector. A
    // single comparison therefore checks the order across all of them, which separate call
    // counters could not show.
    std::vector<std::string> steps;
};

// Plays the run that is being collected: a floor number and a queue of reward piles that a test
// fills before it invokes the view's handlers. Members that the presenter tests do not look at
// return empty values.
class EntryPresenterTestsFakeModel final : public IRezidEdUrereruGameModel {
public:
    // Only a reference is kept, so the journal has to outlive the model.
    explicit EntryPresenterTestsFakeModel(Journal& journal) : m_journal(journal) {}
    // The expectations below hang on this value: forfeiting asks for 7 floors, while collecting
    // asks for 6 and reports its eggs at floor 6.
    int32_t floor = 7;
    std::deque<Rewards::RewardList> piles;
    RezidEdUrereruStats stats;
    int32_t FloorNumber() const override { return floor; }
    bool LogEnabled() const override { return false; }
    void SetLogEnabled(bool) override {}
    RezidEdUrereruStats& Stats() override { return stats; }
    int32_t InitialSeed() const override { return 0; }
    void MarkComplete() override { m_journal.steps.push_back("complete"); }
    CardSelectionContext SelectCardAtIndex(int32_t) override { return {}; }
    void ContinueAndTrackPayment(int32_t, bool) override {}
    void SetFloorNumber(int32_t value) override { floor = value; }
    // Hands out one pile for each call, front first, and nullopt once none is left. That differs
    // from a pile that exists but is empty, so the caller can tell the end of the loot from an
    // empty list.
    std::optional<Rewards::RewardList> CollectRewards() override {
        if (piles.empty()) return std::nullopt;
        // The pile is moved out before pop_front, which destroys the element that front refers to.
        Rewards::RewardList pile = std::move(piles.front());
        piles.pop_front();
        return pile;
    }

private:
    Journal& m_journal;
};

// Stands for the entry screen. It owns the fake model and both handler lists, so a test starts a
// collection or a forfeit by invoking a list itself, as a button would.
class EntryPresenterTestsFakeView final : public IEntryView {
public:
    explicit EntryPresenterTestsFakeView(Journal& journal)
        : journal(journal), model(std::make_shared<EntryPresenterTestsFakeModel>(journal)) {}
    Journal& journal;
    std::shared_ptr<EntryPresenterTestsFakeModel> model;
    // Both auto-play flags start as true, so finding them false after a collection proves that the
    // presenter turned them off.
    bool canAutoPlay = true;
    bool autoPlayActive = true;
    // The accessors below return these lists by reference, so handlers the presenter adds land
    // here and are the ones the tests invoke.
    AsyncHandlerList forfeiting;
    AsyncHandlerList collecting;
    bool CanAutoPlay() const override { return canAutoPlay; }
    void SetCanAutoPlay(bool value) override { canAutoPlay = value; }
    bool ShouldRatchetUpJackpotEgg() const override { return false; }
    std::shared_ptr<RezidEdUrereru::JackpotFloorHelper> JackpotFloorHelper() const override { return nullptr; }
    std::shared_ptr<Events::TowerMania::ITowerManiaFacade> TowerManiaFacade() const override { return nullptr; }
    std::shared_ptr<IRezidEdUrereruGameModel> GameModel() const override { return model; }
    AsyncHandlerList& ForfeitingAsync() override { return forfeiting; }
    AsyncHandlerList& RewardsCollectingAsync() override { return collecting; }
    // The task is already complete, so the collection runs straight on to the hand-out inside the
    // same InvokeAsync call and the tests need no waiting.
    Runtime::Task<void> MakeAllCardsDisappearAsync() override {
        journal.steps.push_back("cards gone");
        return Runtime::CompletedTask();
    }
    void SetAutoPlayActive(bool active) override { autoPlayActive = active; }
    void RemoveReward(const Rewards::RewardPtr&) override { journal.steps.push_back("removed"); }
};

// Registers at once and finishes each hand-out only when the test says so.
class HandoutSystem final : public Rewards::IRewardSystem {
public:
    explicit HandoutSystem(Journal& journal) : m_journal(journal) {}
    std::vector<Rewards::RewardList> given;
    std::vector<Rewards::RewardCallbackData> callbacks;
    // Entry i belongs to the same hand-out as given[i] and callbacks[i]; GiveRewardsAsync appends
    // to all three together.
    std::vector<Runtime::TaskCompletionSource<void>> pending;

    // Notes the batch at once but returns a task that stays open until FinishAll. This splits
    // "registered" from "handed out", the point at which the saved-run test looks at the journal.
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList rewards, RewardSource, Rewards::RewardCallbackData data,
                                         int32_t, Rewards::RewardSourceInfoPtr, bool) override {
        // The size has to be read before the list is moved away in the next statement.
        m_journal.steps.push_back("registered " + std::to_string(rewards.size()));
        given.push_back(std::move(rewards));
        callbacks.push_back(std::move(data));
        pending.emplace_back();
        return pending.back().Task();
    }
    void FinishAll() {
        // Finishing one hand-out can resume the presenter, which may call GiveRewardsAsync and
        // append to this vector during the loop. Indexing with a fresh size() each turn copes with
        // that growth where iterators would be invalidated. TrySetResult lets a second FinishAll
        // pass over the sources that are already done.
        for (std::size_t i = 0; i < pending.size(); ++i) pending[i].TrySetResult();
    }
    // From here on the overrides only satisfy the interface. They write nothing to the journal, so
    // a call to one of them would not show up among the steps.
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return EntryPresenterTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override {
        return EntryPresenterTestsNothing();
    }
    Engine::Routine GiveRewards(Rewards::RewardList, RewardSource, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        return EntryPresenterTestsNothing();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return EntryPresenterTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return EntryPresenterTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return EntryPresenterTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return EntryPresenterTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }

private:
    Journal& m_journal;
};

// Sits behind the typed event interface and turns each collected-egg event into one string, so
// that number, order and content can be compared at once.
class EggReports final : public GameStates::IEventManager {
public:
    std::vector<std::string> sent;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // The type is compared by the address of its TypeInfo. The check has to come first,
        // because the cast of the untyped pointer below is valid for this one event type only.
        if (&type != &Runtime::TypeOf<Rewards::JackpotEggCollectedEventArgs>()) return;
        const auto* egg = static_cast<const Rewards::JackpotEggCollectedEventArgs*>(event);
        // The form is id@floor:type. A shard egg gives "golden_egg@6:JackpotEggShards", while a
        // jackpot from the pile gives "4@6:" with an empty type.
        sent.push_back(egg->Id + "@" + std::to_string(egg->TofFloor) + ":" + egg->CollectedType);
    }
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return 0; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, GameStates::EventHandlerKey) override {}
};

struct EntryPresenterTestsFixture {
    // Declared first because the initializers of view and system take a reference to it; members
    // are destroyed in reverse, so it also goes last.
    Journal journal;
    std::shared_ptr<EntryPresenterTestsFakeView> view = std::make_shared<EntryPresenterTestsFakeView>(journal);
    std::shared_ptr<HandoutSystem> system = std::make_shared<HandoutSystem>(journal);
    std::shared_ptr<EggReports> reports = std::make_shared<EggReports>();
    bool tutorialActive = false;
    std::vector<int32_t> exitFloors;
    std::optional<std::string> shardsEgg;

    // Wires the presenter to the fixture. The lambdas capture this, so the fixture must stay in
    // place for as long as the view's handlers can run. The tests drop the returned pointer and
    // still drive the view, so the attachment itself has to keep the presenter working.
    std::shared_ptr<EntryPresenter> Attach() {
        EntryPresenter::Services services;
        services.RewardSystem = system;
        services.EventManager = reports;
        services.IsTutorialActive = [this] { return tutorialActive; };
        services.SetTutorialSeen = [this](bool) { journal.steps.push_back("tutorial seen"); };
        // One reward, which is the "registered 1" that the tutorial test expects as its last step.
        services.GetTutorialRewards = [] { return Rewards::RewardList{MakeReward(RewardType::HardCurrency, 50)}; };
        // Records the floor count it is asked with and returns no rewards, so exit rewards do not
        // alter the batches the other tests count.
        services.GetRewardsOnExit = [this](int32_t floors) {
            exitFloors.push_back(floors);
            return Rewards::RewardList{};
        };
        services.ConsumeSaveState = [this] { journal.steps.push_back("save consumed"); };
        services.SaveToLocalStorage = [this] { journal.steps.push_back("document stored"); };
        services.GetJackpotEggIndex = [] { return 4; };
        // Reads shardsEgg when it is called, not when it is attached; nullopt stands for no
        // running shards event.
        services.RunningShardsEggId = [this] { return shardsEgg; };
        return EntryPresenter::Attach(view, std::move(services));
    }
};

// With no pile there is no loot batch to wait for, so the saved run is consumed and stored first,
// and the only batch registered is the tutorial's.
TEST(EntryPresenterTest, AnEmptyPileStillEndsTheRunAndGivesTheTutorialRewards) {
    EntryPresenterTestsFixture fixture;
    fixture.tutorialActive = true;
    (void)fixture.Attach();
    // Runs synchronously up to the first unfinished task, the open hand-out, which is why the
    // steps can be compared on the next lines.
    Runtime::Task<void> collecting = fixture.view->collecting.InvokeAsync();
    EXPECT_FALSE(fixture.view->canAutoPlay);
    EXPECT_FALSE(fixture.view->autoPlayActive);
    EXPECT_EQ(fixture.journal.steps, (std::vector<std::string>{"cards gone", "tutorial seen", "save consumed",
                                                               "document stored", "registered 1"}));
    fixture.system->FinishAll();
    EXPECT_TRUE(collecting.IsCompletedSuccessfully());
}

// Guards the order that protects the loot: register the first batch, then consume the saved run,
// then store. Consuming earlier would open a gap in which neither the saved run nor the registered
// rewards hold the loot.
TEST(EntryPresenterTest, TheSavedRunGoesOnlyOnceTheFirstBatchIsRegistered) {
    EntryPresenterTestsFixture fixture;
    fixture.view->model->piles = {{MakeReward(RewardType::HardCurrency, 5)}, {MakeReward(RewardType::BlackPearl, 2)}};
    (void)fixture.Attach();
    Runtime::Task<void> collecting = fixture.view->collecting.InvokeAsync();
    // Killed here, the loot is registered in the document and the claim stored with it.
    EXPECT_EQ(fixture.journal.steps,
              (std::vector<std::string>{"cards gone", "registered 1", "save consumed", "document stored"}));
    // The first call releases the first batch and lets the presenter fetch the second pile. The
    // repeated call covers a batch that was registered after the first loop had ended.
    fixture.system->FinishAll();
    fixture.system->FinishAll();
    EXPECT_TRUE(collecting.IsCompletedSuccessfully());
    EXPECT_EQ(fixture.system->given.size(), 2u);
    // Consumed and stored once.
    EXPECT_EQ(std::count(fixture.journal.steps.begin(), fixture.journal.steps.end(), "save consumed"), 1);
}

// Both paths ask for exit rewards, but with different counts: at floor 7 the forfeit passes 7 and
// the collection 6. The expected list follows the order of the two invocations.
TEST(EntryPresenterTest, ExitRewardsAreAskedForTheFloorsClimbed) {
    EntryPresenterTestsFixture fixture;
    fixture.view->model->piles = {{MakeReward(RewardType::HardCurrency, 5)}};
    (void)fixture.Attach();
    Runtime::Task<void> forfeiting = fixture.view->forfeiting.InvokeAsync();
    Runtime::Task<void> collecting = fixture.view->collecting.InvokeAsync();
    fixture.system->FinishAll();
    EXPECT_EQ(fixture.exitFloors, (std::vector<int32_t>{7, 6}));
}

// Two jackpot rewards in one pile give a single report. Its id is the egg index 4 turned into text
// and its floor is 7 - 1 = 6. The check stands before FinishAll, so the report cannot depend on a
// finished hand-out.
TEST(EntryPresenterTest, AJackpotInThePileIsReportedOnceBeforeTheHandout) {
    EntryPresenterTestsFixture fixture;
    fixture.view->model->piles = {{MakeReward(RewardType::Jackpot, 1), MakeReward(RewardType::Jackpot, 1),
                                   MakeReward(RewardType::BlackPearl, 1)}};
    (void)fixture.Attach();
    Runtime::Task<void> collecting = fixture.view->collecting.InvokeAsync();
    EXPECT_EQ(fixture.reports->sent, (std::vector<std::string>{"4@6:"}));
    fixture.system->FinishAll();
}

// Runs once with a running shards event and once without; the second turn expects no report at
// all, though the reward is the same.
TEST(EntryPresenterTest, EachEggOfAShardRewardIsReportedWhileTheShardsEventRuns) {
    for (const std::optional<std::string>& egg :
         {std::optional<std::string>("golden_egg"), std::optional<std::string>()}) {
        EntryPresenterTestsFixture fixture;
        fixture.shardsEgg = egg;
        auto shards = std::make_shared<JackpotEggShardsReward>(20, "Shards", nullptr);
        // The number of reports follows this field and not the 20 above: two eggs give two equal
        // entries.
        shards->ReceivedEggs = 2;
        fixture.view->model->piles = {{shards}};
        (void)fixture.Attach();
        Runtime::Task<void> collecting = fixture.view->collecting.InvokeAsync();
        // ASSERT rather than EXPECT, because the next line indexes the vector.
        ASSERT_EQ(fixture.system->callbacks.size(), 1u);
        // Takes the place of the hand-out showing the reward: the presenter's callback for that
        // moment runs here, while the hand-out's task is still open.
        fixture.system->callbacks[0].OnVisualizeReward(shards);
        const std::vector<std::string> expected =
            egg ? std::vector<std::string>{"golden_egg@6:JackpotEggShards", "golden_egg@6:JackpotEggShards"}
                : std::vector<std::string>{};
        EXPECT_EQ(fixture.reports->sent, expected);
        // The shown reward leaves the screen and the run is marked complete.
        EXPECT_EQ(fixture.journal.steps.back(), "complete");
        fixture.system->FinishAll();
    }
}

// Checks that the floor configuration is taken over when the services are built: the provider is
// unregistered before the flag is read.
TEST(EntryPresenterTest, TheServiceLocatorsPresenterTakesTheFloorConfigurationOfTheGameData) {
    auto gameData = std::make_shared<Player::GameDataProvider>(nullptr);
    gameData->Init(nullptr);
    gameData->GameMasterData()->ToFFloorConfiguration->AllowJackpotEggRatcheting = true;
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    // The locator is shared by the whole process, so the provider is taken out again right after
    // this and cannot reach later tests.
    const EntryPresenter::Services services = EntryPresenter::Services::FromServiceLocator();
    ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
    EXPECT_TRUE(services.FloorConfig.AllowJackpotEggRatcheting);
}

TEST(AsyncHandlerListTest, HandlersRunOneAfterTheOtherAndAMissingOneCountsAsDone) {
    AsyncHandlerList list;
    // An empty list completes at once, so a caller may await it without asking whether anybody has
    // subscribed.
    EXPECT_TRUE(list.InvokeAsync().IsCompletedSuccessfully());
    std::vector<std::string> order;
    Runtime::TaskCompletionSource<void> first;
    list.Add([&] {
        order.push_back("first");
        return first.Task();
    });
    list.Add(nullptr);
    // Returns a default-constructed task, which the list must treat as finished, just like the
    // null handler before it.
    list.Add([&]() -> Runtime::Task<void> {
        order.push_back("second");
        return {};
    });
    Runtime::Task<void> running = list.InvokeAsync();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    // The continuation runs inside SetResult: the null handler is skipped and the second one has
    // run by the time this returns, so no waiting is needed before the checks.
    first.SetResult();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(running.IsCompletedSuccessfully());
}

class FixedController final : public IRezidEdUrereruController {
public:
    bool playable = false;
    bool freeEntry = true;
    // Counts the calls to HasFreeEntryAvailable, so a test can tell a "no" that came from asking
    // from one that came without asking.
    int freeEntryQuestions = 0;
    bool HasFreeEntryAvailable() override {
        ++freeEntryQuestions;
        return freeEntry;
    }
    Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    bool IsFeaturePlayable() override { return playable; }
    bool IsFeaturePlayable(std::string&) override { return playable; }
    bool IsFeatureAvailable(std::string&) override { return playable; }
};

// The first case has a free entry but a closed tower and expects 0 questions: playability is
// tested first and ends the decision. The two playable cases ask exactly once, and the answer
// decides the badge.
TEST(RezidEdUrereruBadgeResolverTest, TheBadgeShowsForAPlayableTowerWithAFreeEntry) {
    struct Case {
        bool playable;
        bool freeEntry;
        bool shows;
        int freeEntryQuestions;
    };
    for (const Case& c : std::vector<Case>{{false, true, false, 0}, {true, false, false, 1}, {true, true, true, 1}}) {
        auto controller = std::make_shared<FixedController>();
        controller->playable = c.playable;
        controller->freeEntry = c.freeEntry;
        TowerOfFortune::NotificationBadge::RezidEdUrereruBadgeResolver resolver(controller);
        EXPECT_EQ(resolver.GetNotificationState().Result(), c.shows) << c.playable << c.freeEntry;
        EXPECT_EQ(controller->freeEntryQuestions, c.freeEntryQuestions);
    }
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
