// The tower's live-event runner, the reward-card roll and the disabled Divav Evidi facade.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/live_events/card_swap/CardRewardSwapper.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents {
namespace {

using GameServer::Common::Models::Rewards::RewardType;

// A tower live event of every capability whose answers the test sets, recording what it is asked.
class FakeLiveEvent final : public ILiveEvent, public ILiveEventCardsModifier, public ILiveEventRewardsProvider {
public:
    // Independent of `running`: the fake does not keep the two consistent. `running` alone
    // describes a grace period, and a test may also set only this one to activate the runner
    // without a running event.
    bool runningNotInGrace = false;
    bool running = false;
    std::string configId;
    bool canRepick = false;
    // An empty value makes HandleRepickAsync return a task that holds nothing, which is different
    // from a finished task with the answer false.
    std::optional<bool> repickAnswer;  // none: gives no task
    Rewards::RewardList exitRewards;

    // The floor counts as they arrive at the event, after the runner has limited them.
    std::vector<int32_t> exitFloorsAsked;
    int repickQuestions = 0;
    int repickOffers = 0;
    int lootTableChanges = 0;
    int selectionChanges = 0;
    int introsShown = 0;

    std::string GetDataDrivenToFConfig() override { return configId; }
    bool IsRunningNotInGrace() override { return runningNotInGrace; }
    bool IsRunning() override { return running; }
    void ShowIntroContent(Engine::GameObject&, std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer>) override {
        ++introsShown;
    }
    Runtime::Task<bool> HandleRepickAsync(const Cards::CardList&, int32_t) override {
        // Counted before the answer is looked at, so an offer that gives no task is counted too.
        ++repickOffers;
        if (!repickAnswer) return {};
        return Runtime::FromResult(*repickAnswer);
    }
    bool CanRepick(CardSelectionContext&, int32_t) override {
        ++repickQuestions;
        return canRepick;
    }
    void ModifyCardSelection(int32_t, CardSelectionContext&) override { ++selectionChanges; }
    void ModifyLootTable(std::vector<FloorRewardInfo>&) override { ++lootTableChanges; }
    Rewards::RewardList GetRewardsOnExit(int32_t floorsClimbed) override {
        exitFloorsAsked.push_back(floorsClimbed);
        return exitRewards;
    }
};

// An event that only runs: neither a cards modifier nor a rewards provider.
class PlainLiveEvent final : public ILiveEvent {
public:
    std::string GetDataDrivenToFConfig() override { return "plain"; }
    bool IsRunningNotInGrace() override { return true; }
    bool IsRunning() override { return true; }
    void ShowIntroContent(Engine::GameObject&, std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer>) override {}
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// A runner over two fakes and a configuration the test can change. The runner is not initialized
// here: each test sets the flags first and then calls Initialize, because that call decides the
// activation.
struct RunnerFixture {
    std::shared_ptr<FakeLiveEvent> first = std::make_shared<FakeLiveEvent>();
    std::shared_ptr<FakeLiveEvent> second = std::make_shared<FakeLiveEvent>();
    std::shared_ptr<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>>();
    // The order of the list matters: where only one event may answer, `first` is asked before
    // `second`.
    LiveEventRunner runner{{first, second}, configuration};
    CardSelectionContext selection;
    std::vector<FloorRewardInfo> lootTable{FloorRewardInfo{5, {}}};
    // Declared before the popup object, so the loop is already running its constructor's setup
    // when the object is created.
    Engine::EngineLoop loop;
    Engine::GameObject* introPopup = Engine::GameObject::Create("intro");

    // Offers a repick for an empty hand and returns the answer. The task is expected to be
    // finished, since nothing here drives it on before Result is read.
    bool Repick() {
        Runtime::Task<bool> task = runner.HandleRepickAsync({}, 10);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

// Activation needs an event that runs outside its grace period at the time of Initialize. Here
// both only have `running` set, so the runner stays off although an event would have answers to
// give.
TEST(LiveEventRunnerTest, AnInactiveRunnerServesNothing) {
    RunnerFixture fixture;
    // Both run, but only in their grace period when the screen opens.
    fixture.first->running = fixture.second->running = true;
    // Every answer is set to something visible, so a question that slipped through to the event
    // would change a result below.
    fixture.first->canRepick = true;
    fixture.first->repickAnswer = true;
    fixture.first->configId = "tower-a";
    fixture.first->exitRewards = {Testing::MakeReward(RewardType::Feathers, 3)};
    fixture.runner.Initialize();

    EXPECT_FALSE(fixture.runner.IsActivated());
    EXPECT_TRUE(fixture.runner.GetRewardsOnExit(10).empty());
    EXPECT_FALSE(fixture.runner.CanRepick(fixture.selection, 3));
    EXPECT_FALSE(fixture.Repick());
    std::optional<std::string> configId;
    EXPECT_FALSE(fixture.runner.TryGetDataDrivenConfigId(configId));
    // An inactive runner writes an empty string. An active one without a running event writes no
    // value instead, as the next test shows.
    EXPECT_EQ(configId, std::optional<std::string>(""));
    fixture.runner.ModifyLootTable(fixture.lootTable);
    fixture.runner.ModifyCardSelection(3, fixture.selection);
    fixture.runner.ShowIntroContent(*fixture.introPopup, nullptr);

    // Checks that the events were not even asked, not merely that their answers were dropped. The
    // counters only go up, so a sum of 0 means that each of them is 0.
    for (const auto& liveEvent : {fixture.first, fixture.second}) {
        EXPECT_EQ(liveEvent->introsShown, 0);
        EXPECT_TRUE(liveEvent->exitFloorsAsked.empty());
        EXPECT_EQ(liveEvent->repickQuestions + liveEvent->repickOffers, 0);
        EXPECT_EQ(liveEvent->lootTableChanges + liveEvent->selectionChanges, 0);
    }
}

// Two separate decisions are followed here: activation is fixed by Initialize, while the events
// served are chosen again at each call by IsRunning.
TEST(LiveEventRunnerTest, AnActivatedRunnerServesTheEventsRunningAtEachCall) {
    RunnerFixture fixture;
    fixture.first->runningNotInGrace = fixture.first->running = true;
    fixture.runner.Initialize();
    ASSERT_TRUE(fixture.runner.IsActivated());
    fixture.runner.ShowIntroContent(*fixture.introPopup, nullptr);
    EXPECT_EQ(fixture.first->introsShown, 1);
    EXPECT_EQ(fixture.second->introsShown, 0);

    // The first event enters its grace period and still counts; the second starts and counts too.
    fixture.first->runningNotInGrace = false;
    // This event was not running when the runner was initialized, yet it is served from now on
    // without a new Initialize.
    fixture.second->running = true;
    fixture.runner.ModifyLootTable(fixture.lootTable);
    fixture.runner.ModifyCardSelection(4, fixture.selection);
    EXPECT_EQ(fixture.first->lootTableChanges, 1);
    EXPECT_EQ(fixture.second->lootTableChanges, 1);
    EXPECT_EQ(fixture.first->selectionChanges, 1);
    EXPECT_EQ(fixture.second->selectionChanges, 1);

    // Both end before the player leaves.
    fixture.first->running = fixture.second->running = false;
    fixture.first->exitRewards = {Testing::MakeReward(RewardType::Feathers, 3)};
    EXPECT_TRUE(fixture.runner.GetRewardsOnExit(10).empty());
    // Starts with a value so the check below shows that the runner clears it and does not leave an
    // old id behind.
    std::optional<std::string> configId = "stale";
    EXPECT_FALSE(fixture.runner.TryGetDataDrivenConfigId(configId));
    EXPECT_EQ(configId, std::nullopt);
    // The end of all events does not switch the runner off; its calls merely find nobody to serve.
    EXPECT_TRUE(fixture.runner.IsActivated());

    // Initialize decides anew.
    fixture.runner.Initialize();
    EXPECT_FALSE(fixture.runner.IsActivated());
}

// The runner limits the climbed floors to the tower's height before it asks the events, then joins
// their rewards in the order of the list. With 20 floors, 25 becomes 20 and 7 stays 7.
TEST(LiveEventRunnerTest, ExitRewardsJoinInOrderForTheFloorsCappedAtTheTowersHeight) {
    RunnerFixture fixture;
    fixture.configuration->value.AmountOfFloors = 20;
    fixture.first->runningNotInGrace = fixture.first->running = fixture.second->running = true;
    // Kept in variables so that the expected list can name the same rewards the events give out.
    Rewards::RewardPtr feathers = Testing::MakeReward(RewardType::Feathers, 3);
    Rewards::RewardPtr gems = Testing::MakeReward(RewardType::HardCurrency, 5);
    fixture.first->exitRewards = {feathers};
    fixture.second->exitRewards = {gems};
    fixture.runner.Initialize();

    EXPECT_EQ(fixture.runner.GetRewardsOnExit(25), (Rewards::RewardList{feathers, gems}));
    EXPECT_EQ(fixture.runner.GetRewardsOnExit(7), (Rewards::RewardList{feathers, gems}));
    EXPECT_EQ(fixture.first->exitFloorsAsked, (std::vector<int32_t>{20, 7}));
    EXPECT_EQ(fixture.second->exitFloorsAsked, (std::vector<int32_t>{20, 7}));

    // Events without the capability give nothing and break nothing.
    LiveEventRunner plain({std::make_shared<PlainLiveEvent>()}, fixture.configuration);
    plain.Initialize();
    EXPECT_TRUE(plain.GetRewardsOnExit(3).empty());
    EXPECT_FALSE(plain.CanRepick(fixture.selection, 3));
    Runtime::Task<bool> repick = plain.HandleRepickAsync({}, 10);
    EXPECT_FALSE(repick.Result());
}

// CanRepick and HandleRepickAsync choose differently: the question goes on to the next event until
// one says yes, while the offer goes to one event and ends there.
TEST(LiveEventRunnerTest, RepicksAskTheRunningModifiersInOrder) {
    RunnerFixture fixture;
    fixture.first->runningNotInGrace = fixture.first->running = fixture.second->running = true;
    fixture.first->canRepick = true;
    fixture.second->canRepick = true;
    fixture.runner.Initialize();

    EXPECT_TRUE(fixture.runner.CanRepick(fixture.selection, 5));
    EXPECT_EQ(fixture.first->repickQuestions, 1);
    // The first yes settles the question, so the second event is not asked.
    EXPECT_EQ(fixture.second->repickQuestions, 0);

    fixture.first->canRepick = false;
    EXPECT_TRUE(fixture.runner.CanRepick(fixture.selection, 5));
    EXPECT_EQ(fixture.second->repickQuestions, 1);

    // Only the first running modifier offers its repick; without a task that is no repick.
    fixture.first->repickAnswer = true;
    // The first event's `canRepick` is false by now, and its offer is still made:
    // HandleRepickAsync does not ask CanRepick itself, so the caller has to do so beforehand.
    EXPECT_TRUE(fixture.Repick());
    fixture.first->repickAnswer.reset();
    fixture.second->repickAnswer = true;
    // The second event would have said yes, but the runner does not fall back to it when the first
    // gives no task. It answers with a finished false.
    EXPECT_FALSE(fixture.Repick());
    EXPECT_EQ(fixture.second->repickOffers, 0);

    // A first event that stopped running is passed over.
    fixture.first->running = false;
    EXPECT_TRUE(fixture.Repick());
    // The two offers are the one with an answer and the one without a task; the last repick went
    // to the second event.
    EXPECT_EQ(fixture.first->repickOffers, 2);
}

// `first` is set to activate the runner without counting as running. It is passed over although it
// has an id, and the id of `second` is used.
TEST(LiveEventRunnerTest, TheDataDrivenTowerIsTheFirstRunningEvents) {
    RunnerFixture fixture;
    fixture.first->runningNotInGrace = true;
    fixture.first->configId = "tower-a";
    fixture.second->running = true;
    fixture.second->configId = "tower-b";
    fixture.runner.Initialize();

    std::optional<std::string> configId;
    EXPECT_TRUE(fixture.runner.TryGetDataDrivenConfigId(configId));
    EXPECT_EQ(configId, std::optional<std::string>("tower-b"));

    fixture.first->running = true;
    // Now the first event runs but names no tower. Its empty id ends the search with false, and
    // "tower-b" is not used as a substitute.
    fixture.first->configId.clear();
    EXPECT_FALSE(fixture.runner.TryGetDataDrivenConfigId(configId));
    EXPECT_EQ(configId, std::optional<std::string>(""));
}

// Answers the draws it is given and records the ranges asked for.
class LiveEventHooksTestsScriptedRandom final : public Tezra::Commons::System::IRandom {
public:
    // Used up from the front, one for each draw.
    std::deque<int32_t> answers;
    std::vector<std::pair<int32_t, int32_t>> ranges;

    double NextDouble() override { return 0.0; }
    // Passes on to the form with two bounds, so Next(100) is recorded as the range 0 to 100 and
    // takes an answer from the same queue.
    int32_t Next(int32_t maxValue) override { return Next(0, maxValue); }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        ranges.emplace_back(minValue, maxValue);
        // A draw too many raises here, after its range was recorded, which catches code that rolls
        // more often than the test planned.
        if (answers.empty()) throw Runtime::InvalidOperationException("No scripted draw left.");
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void SetSeed(int32_t) override {}
    std::shared_ptr<Tezra::Commons::System::SystemRandom> GetAdaptee() override { return nullptr; }
};

// A draw below the chance wins and brings the reward card to the pick. A lost roll matters only if
// the reward card was the pick: it then changes places with the first card, or with the last one
// if it was first itself.
TEST(CardRewardSwapperTest, TheRollPutsTheRewardCardAtThePickOrTakesItAway) {
    struct Case {
        int32_t selected;
        int32_t rewardIndex;
        int32_t draw;
        int32_t dropChance;
        // Entry k names the card that ends at position k. {0, 3, 2, 1} means that the cards at 1
        // and 3 have changed places.
        std::vector<int> order;  // the hand afterwards, by the cards' first positions
    };
    const Case cases[] = {
        {0, 0, 50, 50, {3, 1, 2, 0}},   // lost, the picked first card goes last
        {2, 2, 99, 50, {2, 1, 0, 3}},   // lost, the picked card goes to the front
        {1, 3, 50, 50, {0, 1, 2, 3}},   // lost, not picked: unchanged
        {1, 3, 49, 50, {0, 3, 2, 1}},   // won, moved to the pick
        {3, 3, 0, 50, {0, 1, 2, 3}},    // won, already picked
        {2, 2, 0, 0, {2, 1, 0, 3}},     // a chance of 0 never wins
        {1, 3, 99, 100, {0, 3, 2, 1}},  // a chance of 100 always wins
    };
    for (const Case& c : cases) {
        auto random = std::make_shared<LiveEventHooksTestsScriptedRandom>();
        // One answer only, so a second roll within the same call would throw.
        random->answers = {c.draw};
        CardSwap::CardRewardSwapper swapper(random);
        auto hand = std::make_shared<Cards::CardList>();
        // Separate card objects, so the comparison by pointer can tell them apart although they
        // are all of one kind.
        for (int i = 0; i < 4; ++i) hand->push_back(std::make_shared<Cards::PigCard>());
        // A copy of the order before the roll, needed because the swapper rearranges the shared
        // hand itself.
        const Cards::CardList dealt = *hand;
        CardSelectionContext selection;
        selection.CardContentListAtTimeOfSelect = hand;
        selection.SelectedCardIndex = c.selected;

        swapper.RollAndSwap(selection, c.rewardIndex, c.dropChance);

        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", reward " << c.rewardIndex << ", draw "
                                        << c.draw << ", chance " << c.dropChance);
        Cards::CardList expected;
        for (int i : c.order) expected.push_back(dealt[static_cast<size_t>(i)]);
        EXPECT_EQ(*hand, expected);
        // The cards move while the picked index stays, so the player's choice still points to the
        // same place in the hand.
        EXPECT_EQ(selection.SelectedCardIndex, c.selected);
        // Exactly one draw with the bounds 0 and 100, also in the cases where the chance of 0 or
        // 100 settles the result beforehand.
        EXPECT_EQ(random->ranges, (std::vector<std::pair<int32_t, int32_t>>{{0, 100}}));
    }
}

// A draw of 0 against a chance of 100 wins, so the swap has to reach for index 5 in a hand of two
// cards. It must raise before it touches memory outside the list.
TEST(CardRewardSwapperTest, AnIndexOutsideTheHandRaises) {
    auto random = std::make_shared<LiveEventHooksTestsScriptedRandom>();
    random->answers = {0};
    CardSwap::CardRewardSwapper swapper(random);
    CardSelectionContext selection;
    // Both places hold the same card object, which is enough here because only the size of the
    // hand matters.
    selection.CardContentListAtTimeOfSelect = std::make_shared<Cards::CardList>(2, std::make_shared<Cards::PigCard>());
    selection.SelectedCardIndex = 0;
    EXPECT_THROW(swapper.RollAndSwap(selection, 5, 100), Runtime::ArgumentOutOfRangeException);
}

// With the feature off, callers still get usable answers: finished tasks, false, empty lists or
// null, and no exception.
TEST(DisabledTowerManiaFacadeTest, OffersNothingAndChangesNothing) {
    Events::TowerMania::DisabledTowerManiaFacade facade;
    CardSelectionContext selection;
    Runtime::Task<bool> repick = facade.HandleRepickAsync({}, 10);
    ASSERT_TRUE(repick.IsCompleted());
    EXPECT_FALSE(repick.Result());
    EXPECT_FALSE(facade.CanRepick(selection, 5));
    EXPECT_FALSE(facade.CanRollBigReward({std::make_shared<Cards::PigCard>()}));
    EXPECT_FALSE(facade.RollChanceForBigReward(selection));
    EXPECT_FALSE(facade.IsEventRunning());
    EXPECT_FALSE(facade.HasSeenAnnouncement());
    // The setter accepts the call and forgets it, so the announcement still counts as unseen
    // afterwards.
    facade.SetAnnouncementState(true);
    EXPECT_FALSE(facade.HasSeenAnnouncement());

    Events::TowerMania::JackpotBigRewardList rewards = facade.GetJackpotRewards();
    EXPECT_TRUE(rewards.empty());
    // Changes the caller's own list. The next call returns an empty one again, so one caller's
    // changes do not reach another.
    rewards.push_back(nullptr);
    EXPECT_TRUE(facade.GetJackpotRewards().empty());
    EXPECT_EQ(facade.GetAdvisoryMessage(), std::nullopt);
    EXPECT_EQ(facade.TowerManiaSettings(), nullptr);
    EXPECT_EQ(facade.GetEvent(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents
