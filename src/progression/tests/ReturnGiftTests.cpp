// The returning-player gift: the day chosen for an absence, how the absence is counted, the
// start-up action's end on every path, the claim, and the layout the rewards are shown in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "progression/return_gift/ReturnGiftConfigurationExtensions.h"
#include "progression/return_gift/ReturnGiftPopupPresenter.h"
#include "progression/return_gift/ReturnGiftPopupView.h"
#include "progression/return_gift/ReturnGiftStartupAction.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Progression::ReturnGift {
namespace {

using Events::Currency::ScreenTesting::RecordingRewardSystem;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
using RewardType = GameServer::Common::Models::Rewards::RewardType;

// A reward is a loose dictionary of JSON values rather than a typed object. The amount is stored
// as a 64-bit integer, the same type the tests read back with `get<int64_t>`.
ReturnGiftRewardDictionary Coins(int64_t amount) {
    ReturnGiftRewardDictionary reward;
    reward["RewardType"] = Runtime::Json::JsonValue(nlohmann::ordered_json("Coins"));
    reward["Amount"] = Runtime::Json::JsonValue(nlohmann::ordered_json(amount));
    return reward;
}

// Gives the day exactly one reward, so GiftFor can read index 0 and get the amount that identifies
// the day.
ReturnGiftConfigurationDay Day(int32_t number, int64_t coins) { return {number, std::vector{Coins(coins)}}; }

// The amount of the single coin reward of the chosen day, or -1 for no gift.
int64_t GiftFor(const ReturnGiftConfiguration& configuration, int32_t days) {
    std::vector<ReturnGiftRewardDictionary> rewards;
    // The result and the list are checked together: a refusal must also leave the list empty, so a
    // caller that ignores the result still hands out nothing.
    if (!ReturnGiftConfigurationExtensions::TryGetDayRewards(configuration, days, rewards)) {
        EXPECT_TRUE(rewards.empty());
        return -1;
    }
    // Both `at` calls throw when the entry is missing, so a malformed gift fails the test instead
    // of passing for an amount.
    return rewards.at(0).at("Amount").Get().get<int64_t>();
}

TEST(ReturnGiftDays, TheLargestDayReachedWinsAndTheFirstListedOfEqualDays) {
    ReturnGiftConfiguration configuration;
    // The days are out of order and day 3 appears twice on purpose. An absence of 6 days must give
    // 30, not 31, because the first of equal days wins. An absence of 10 days must give 70,
    // because 7 is the largest day reached although 14 is listed after it.
    configuration.Days = std::vector{Day(7, 70), Day(3, 30), Day(14, 140), Day(3, 31)};
    const struct {
        int32_t days;
        int64_t gift;
    } cases[] = {{0, -1}, {2, -1}, {3, 30}, {6, 30}, {7, 70}, {10, 70}, {14, 140}, {30, 140}};
    for (const auto& c : cases) EXPECT_EQ(GiftFor(configuration, c.days), c.gift) << c.days << " days";

    // An unset optional is different from an empty list, and it must also mean no gift, even for
    // an absence as long as 30 days.
    configuration.Days.reset();
    EXPECT_EQ(GiftFor(configuration, 30), -1) << "no days configured";
    configuration.Days = std::vector{Day(0, 5)};
    EXPECT_EQ(GiftFor(configuration, 0), 5) << "a day 0 gift applies to a new player";
}

TEST(ReturnGiftDays, AnAbsenceRoundsToTheNearestDayWithHalvesToEven) {
    using Runtime::TimeSpan;
    // Halves go to the even neighbour: 12 h is 0.5 day and gives 0, 36 h is 1.5 and gives 2, 60 h
    // is 2.5 and gives 2, 84 h is 3.5 and gives 4. An hour to either side of a half settles it
    // normally, so 59 h gives 2 and 61 h gives 3.
    const struct {
        double hours;
        int32_t days;
    } cases[] = {{0, 0}, {36, 2}, {60, 2}, {84, 4}, {61, 3}, {59, 2}, {11, 0}, {12, 0}, {13, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ReturnGiftConfigurationExtensions::WholeDaysAway(TimeSpan::FromHours(c.hours)), c.days)
            << c.hours << " h";
}

// ---- the action ----

struct Startups final : Commons::Persistence::IPersistentDataProvider<Player::StartupData> {
    // Held by shared pointer so that a test can fill in the records after the provider exists;
    // Value hands out this same object.
    std::shared_ptr<Player::StartupData> value = std::make_shared<Player::StartupData>();
    std::shared_ptr<Player::StartupData> Value() const override { return value; }
};

struct Presenter final : IReturnGiftPopupPresenter {
    std::vector<ReturnGiftRewardDictionary> rewards;
    int shows = 0;
    // Set by the test to stand for the player closing the popup. ShowAsync completes at once, so
    // this flag is what the action is left waiting for.
    bool closed = false;
    void SetRewardsData(const std::vector<ReturnGiftRewardDictionary>& data) override { rewards = data; }
    Runtime::Task<void> ShowAsync() override {
        ++shows;
        return Runtime::CompletedTask();
    }
    bool IsClosed() const override { return closed; }
};

// Keeps the newest presenter so the test can inspect and close the popup the action opened, and
// counts creations so that a run without a gift can be shown to have made none.
struct Factory final : IReturnGiftPopupPresenterFactory {
    std::shared_ptr<Presenter> last;
    int made = 0;
    std::shared_ptr<IReturnGiftPopupPresenter> Create() override {
        ++made;
        last = std::make_shared<Presenter>();
        return last;
    }
};

class ReturnGiftActionTest : public ClientCommonsTests::FrameTest {
protected:
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<ReturnGiftConfiguration>>
        configuration =
            std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<ReturnGiftConfiguration>>();
    std::shared_ptr<Factory> factory = std::make_shared<Factory>();
    Startups startups;
    // The clock stands still at a fixed UTC moment, and the recorded runs are computed back from
    // it, so the absences come out exact and do not depend on the machine's time.
    Commons::ServerTime::Testing::FakeServerTime clock{
        Runtime::DateTime(2026, 6, 1, 12, 0, 0, Runtime::DateTimeKind::Utc)};

    // Returns an action that last ran `away` before the clock's present moment and has already
    // passed its readiness check. The constructor receives only the configuration and the factory,
    // so ReadyToTrigger is where the action meets the start-up records and the clock;
    // DaysSinceLastRun and Execute are used only after it.
    std::shared_ptr<StartupActions::ReturnGiftStartupAction> Action(Runtime::TimeSpan away) {
        auto action = std::make_shared<StartupActions::ReturnGiftStartupAction>(
            StartupActions::ReturnGiftStartupAction::Services{configuration, factory});
        action->Config.Id = StartupActions::ReturnGiftStartupAction::Id;
        // A cadence of one minute is far shorter than the absences used here, the shortest being
        // two days, so it does not hold the action back.
        action->Config.CadenceInMinutes = 1;
        // The record of another action lies 40 days back as a decoy. If the action read that one
        // or the oldest one, an absence of 84 h would come out as 40 days instead of 4.
        startups.value->ActionsData = {{"Other", clock.now - Runtime::TimeSpan::FromDays(40)},
                                       {StartupActions::ReturnGiftStartupAction::Id, clock.now - away}};
        EXPECT_TRUE(action->ReadyToTrigger(startups, clock));
        return action;
    }

    // Runs the action's routine; true when it has ended after `frames` frames.
    bool Ran(StartupActions::ReturnGiftStartupAction& action, int frames) {
        auto* host = MakeHost();
        // A new flag is made for each run. A routine left over from an earlier run holds its own
        // flag and cannot mark the later one as ended.
        ended = std::make_shared<bool>(false);
        host->StartCoroutine(Runs(action.Execute(std::make_shared<StartScreen::StartupActionContext>()), ended));
        Frames(frames);
        return *ended;
    }
    // Both arguments are taken by value because a coroutine keeps its parameters in its own frame;
    // references could dangle once the caller returns. The flag is set only after the inner
    // routine has run to its end, so it stays false while the action is still waiting.
    static Engine::Routine Runs(Engine::Routine routine, std::shared_ptr<bool> ended) {
        co_yield std::move(routine);
        *ended = true;
    }
    // Kept in the fixture so that a test can run more frames after Ran has returned and look at
    // the same run again.
    std::shared_ptr<bool> ended;
};

TEST_F(ReturnGiftActionTest, TheDaysAwayCountFromTheActionsOwnRecordAndZeroWithoutOne) {
    EXPECT_EQ(Action(Runtime::TimeSpan::FromHours(84))->DaysSinceLastRun(), 4);
    StartupActions::ReturnGiftStartupAction fresh({configuration, factory});
    fresh.Config.Id = StartupActions::ReturnGiftStartupAction::Id;
    // The provider holds start-up data without a record for this action, as for a player who has
    // not run it before. The action must still be ready and must count zero days instead of a huge
    // absence.
    Startups none;
    EXPECT_TRUE(fresh.ReadyToTrigger(none, clock));
    EXPECT_EQ(fresh.DaysSinceLastRun(), 0);
}

TEST_F(ReturnGiftActionTest, AGiftOpensThePopupAndTheActionEndsOnlyWhenItHasClosed) {
    configuration->value.IsReturnGiftEnabled = true;
    configuration->value.Days = std::vector{Day(3, 30), Day(7, 70)};
    // Ten days is past both configured days, so the gift of day 7 with 70 coins is expected rather
    // than the 30 of day 3.
    auto action = Action(Runtime::TimeSpan::FromDays(10));
    // Three frames pass and the action is still running, although the presenter's ShowAsync
    // completed immediately: the end depends on IsClosed, not on the show task.
    EXPECT_FALSE(Ran(*action, 3));
    ASSERT_EQ(factory->made, 1);
    EXPECT_EQ(factory->last->shows, 1);
    ASSERT_EQ(factory->last->rewards.size(), 1u);
    EXPECT_EQ(factory->last->rewards[0].at("Amount").Get().get<int64_t>(), 70);
    factory->last->closed = true;
    Frames(2);
    EXPECT_TRUE(*ended);
}

TEST_F(ReturnGiftActionTest, NoGiftEndsAtOnceWithoutAPopup) {
    struct Case {
        const char* what;
        bool enabled;
        std::optional<std::vector<ReturnGiftConfigurationDay>> days;
    };
    // Each row fails for one reason only, given an absence of two days. Day 0 would be reached if
    // the gift were switched on, the second row is switched on but has no list, and the third has
    // a list whose first day, 3, lies beyond the absence.
    const Case cases[] = {{"switched off", false, std::vector{Day(0, 5)}},
                          {"enabled without days", true, std::nullopt},
                          {"no day reached", true, std::vector{Day(3, 30)}}};
    for (const Case& c : cases) {
        configuration->value.IsReturnGiftEnabled = c.enabled;
        configuration->value.Days = c.days;
        // The action is a temporary, which lives until the full expression ends. It therefore
        // outlasts the frames that Ran steps through while the routine uses it.
        EXPECT_TRUE(Ran(*Action(Runtime::TimeSpan::FromDays(2)), 2)) << c.what;
        EXPECT_EQ(factory->made, 0) << c.what;
    }
}

// ---- the presenter ----

// Builds plain feathers of each description of a batch.
std::shared_ptr<Rewards::Testing::FakeRewardFactory> GiftRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    // Only the number of descriptions matters here: each one becomes the same feather reward
    // whatever it asked for. Tests on this factory can compare counts and sources, but not
    // amounts.
    factory->buildList = [](const std::vector<Rewards::RewardData>& data, RewardSource) {
        Rewards::RewardList rewards;
        for (size_t i = 0; i < data.size(); ++i)
            rewards.push_back(std::make_shared<Cards::Testing::PlainReward>(RewardType::Feathers, 10));
        return rewards;
    };
    return factory;
}

// Stands in for the popup and records what the presenter asks of it. The two listeners are stored
// so that a test can press the claim button or destroy the popup by calling them.
struct View final : IReturnGiftPopupView {
    size_t shownRewards = 0;
    std::function<Runtime::Task<void>()> claim;
    std::function<void()> destroyed;
    bool showFails = false;
    // Counted apart from `closes` because the two ways out differ: a successful claim leaves
    // through the tween, a failure through a direct close.
    int backs = 0;
    int closes = 0;
    void SetRewards(const Rewards::RewardList& rewards) override { shownRewards = rewards.size(); }
    void SetButtonClaimListener(std::function<Runtime::Task<void>()> onClick) override { claim = std::move(onClick); }
    Runtime::Task<bool> ShowAsync() override {
        // The failure travels inside the returned task instead of being thrown from the call, so
        // the presenter meets it when it awaits the show.
        if (showFails)
            return Runtime::FromException<bool>(std::make_exception_ptr(Runtime::InvalidOperationException("no")));
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++backs;
        return Runtime::CompletedTask();
    }
    void Close() override { ++closes; }
    void SetDestroyedListener(std::function<void()> onDestroyed) override { destroyed = std::move(onDestroyed); }
};

class ReturnGiftPresenterTest : public ::testing::Test {
protected:
    // Declared ahead of the presenter, which is built from it. Members are constructed in order
    // and destroyed in reverse, so the view exists first and outlasts the fixture's hold on the
    // presenter.
    View view;
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> rewards = GiftRewardFactory();
    std::shared_ptr<RecordingRewardSystem> system = std::make_shared<RecordingRewardSystem>();
    // The third service, the lookup for the advisor, is null here, so these tests also show that
    // the presenter works without an advisor.
    std::shared_ptr<ReturnGiftPopupPresenter> presenter =
        ReturnGiftPopupPresenter::Create(view, {rewards, system, nullptr, nullptr});
};

TEST_F(ReturnGiftPresenterTest, TheClaimHandsEveryRewardOutAsAGiftThenClosesWithTheTween) {
    presenter->SetRewardsData({Coins(1), Coins(2), Coins(3)});
    EXPECT_EQ(view.shownRewards, 3u);
    // Three rewards must reach the factory as one batch, not as three separate builds.
    ASSERT_EQ(rewards->batches.size(), 1u);
    EXPECT_EQ(rewards->batches[0].source, RewardSource::GiftReward);
    presenter->ShowAsync().Wait();
    // Finishing the show does not count as closing; the popup stays open until it is claimed,
    // destroyed or fails.
    EXPECT_FALSE(presenter->IsClosed());
    view.claim().Wait();
    ASSERT_EQ(system->handouts.size(), 1u);
    EXPECT_EQ(system->handouts[0].rewards.size(), 3u);
    EXPECT_EQ(system->handouts[0].source, RewardSource::GiftReward);
    EXPECT_EQ(system->handouts[0].renderQueue, 4700);
    EXPECT_TRUE(system->handouts[0].registers);
    EXPECT_EQ(view.backs, 1);
    EXPECT_TRUE(presenter->IsClosed());
    // The view keeps its listener after the close, so this call really reaches the presenter,
    // which has to ignore it to keep the rewards from being handed out twice.
    view.claim().Wait();
    EXPECT_EQ(system->handouts.size(), 1u) << "a second press claims nothing";
}

// Each block has its own scope, so an expected log message applies only to the failure it belongs
// to.
TEST_F(ReturnGiftPresenterTest, EveryFailureClosesThePopupAndEndsTheWait) {
    {
        TestSupport::ExpectLoggedErrors expected("could not be handed out");
        presenter->SetRewardsData({Coins(1)});
        // The switch stays on for the rest of the test. That does not disturb the later blocks,
        // because none of them presses claim.
        system->fail = true;
        view.claim().Wait();
        EXPECT_EQ(view.closes, 1);
        // A failed handout must take the direct close and not the tween that follows a successful
        // claim.
        EXPECT_EQ(view.backs, 0);
        EXPECT_TRUE(presenter->IsClosed());
    }
    {
        View other;
        other.showFails = true;
        auto failing = ReturnGiftPopupPresenter::Create(other, {rewards, system, nullptr, nullptr});
        TestSupport::ExpectLoggedErrors expected("could not be shown");
        failing->ShowAsync().Wait();
        EXPECT_EQ(other.closes, 1);
        EXPECT_TRUE(failing->IsClosed());
    }
    {
        View other;
        // The error stays in the shared factory from here on, so a block that needs its rewards
        // built has to come before this one. The last block builds none.
        rewards->error = std::make_exception_ptr(Runtime::FormatException("bad reward"));
        auto failing = ReturnGiftPopupPresenter::Create(other, {rewards, system, nullptr, nullptr});
        TestSupport::ExpectLoggedErrors expected("cannot be built");
        // The failure comes before the popup is ever shown. The presenter must still report itself
        // closed, or an action waiting on it would never end.
        failing->SetRewardsData({Coins(1)});
        EXPECT_EQ(other.closes, 1);
        EXPECT_TRUE(failing->IsClosed());
    }
    {
        View other;
        auto gone = ReturnGiftPopupPresenter::Create(other, {rewards, system, nullptr, nullptr});
        // Calls the listener the presenter registered when it was created; neither rewards nor a
        // show are needed first.
        other.destroyed();
        EXPECT_TRUE(gone->IsClosed()) << "a destroyed popup ends the wait";
    }
}

// The advisor's text is unlimited: it must leave with the popup on every path.
class ReturnGiftAdvisorTest : public ClientCommonsTests::FrameTest {};

TEST_F(ReturnGiftAdvisorTest, TheAdvisorSpeaksWhileThePopupIsUpAndLeavesWhenItGoes) {
    auto* advisor = Engine::GameObject::Create("Advisor")->AddComponent<UI::GUIAdvisorCharacter>();
    auto rewards = GiftRewardFactory();
    auto system = std::make_shared<RecordingRewardSystem>();
    // The presenter receives a lookup function rather than the advisor itself; here it returns the
    // same advisor to both presenters.
    auto advisorOf = [advisor]() -> UI::GUIAdvisorCharacter* { return advisor; };
    {
        View view;
        auto presenter = ReturnGiftPopupPresenter::Create(view, {rewards, system, advisorOf, nullptr});
        presenter->SetRewardsData({Coins(1)});
        presenter->ShowAsync().Wait();
        Frames(2);
        EXPECT_EQ(advisor->CurrentText(), "ReturningGift-AdvisoryBird");
        EXPECT_EQ(advisor->CurrentCharacter(), "DarEzid");
        EXPECT_EQ(advisor->CurrentSide(), UI::GUIAdvisorCharacter::Side::Right);
        EXPECT_TRUE(advisor->IsOnScreenOrEntering());
        view.claim().Wait();
        EXPECT_FALSE(advisor->IsOnScreenOrEntering()) << "the claim sends the advisor away";
    }
    // Forty frames give the advisor time to finish leaving, so that its presence in the second
    // half comes from the second popup and not from the first.
    Frames(40);
    {
        View view;
        auto presenter = ReturnGiftPopupPresenter::Create(view, {rewards, system, advisorOf, nullptr});
        presenter->SetRewardsData({Coins(1)});
        presenter->ShowAsync().Wait();
        Frames(2);
        ASSERT_TRUE(advisor->IsOnScreenOrEntering());
        // Destroying the popup skips the claim, which is the path that sent the advisor away in
        // the first half, so this listener has to do it as well.
        view.destroyed();
        EXPECT_TRUE(presenter->IsClosed());
        EXPECT_FALSE(advisor->IsOnScreenOrEntering()) << "a popup destroyed unclaimed takes the advisor with it";
    }
}

// ---- the view's layouts ----

TEST(ReturnGiftLayouts, TheExactLayoutWinsThenTheFirstLargeEnoughThenTheLargest) {
    // The result is an index into the slot counts, not a count. For 3 rewards, {1, 3, 2, 3} gives
    // index 1, the first exact match, and {1, 4, 5} gives 1, the first that is large enough. For 4
    // rewards, {1, 2, 2} has none large enough and gives the first of the largest. In {2, 1} the
    // exact 1 beats the earlier 2, and an empty list gives -1.
    const struct {
        std::vector<int32_t> slots;
        int32_t rewards;
        int32_t chosen;
    } cases[] = {{{1, 3, 2, 3}, 3, 1}, {{1, 4, 5}, 3, 1}, {{1, 2, 2}, 4, 1}, {{}, 1, -1}, {{2, 1}, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ReturnGiftPopupView::ChooseLayout(c.slots, c.rewards), c.chosen) << c.rewards << " rewards";
}

class Container final : public Rewards::UI::IRewardContainer {
public:
    explicit Container(std::string label) : label(std::move(label)), object(Engine::GameObject::Create("Item")) {}
    Engine::Transform* Transform() override { return object->Transform(); }
    std::string label;
    // A plain pointer to an object made through the engine's Create; this class does not delete
    // it.
    Engine::GameObject* object;
};

class Containers final : public Rewards::UI::IRewardContainerFactory {
public:
    std::vector<std::shared_ptr<Container>> made;
    // This shorter overload records nothing, so a view that used it would leave `made` empty and
    // fail the count in the test.
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size,
                                                          Rewards::RewardContainerType, int32_t,
                                                          Frameworks::Localization::ILocale&) override {
        return nullptr;
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size size,
                                                          Rewards::RewardContainerType type, bool, int32_t,
                                                          Frameworks::Localization::ILocale&,
                                                          const Rewards::RewardDisplayContext&,
                                                          const std::string& overrideLabelText) override {
        // The size and type are checked inside the fake, so the check runs for each container the
        // view asks for.
        EXPECT_EQ(size, Rewards::Size::Medium);
        EXPECT_EQ(type, Rewards::RewardContainerType::WithArtAndSideNumber);
        made.push_back(std::make_shared<Container>(overrideLabelText));
        return made.back();
    }
};

class ReturnGiftViewTest : public ClientCommonsTests::FrameTest {};

TEST_F(ReturnGiftViewTest, ThreeRewardsFillTheThreeSlotLayoutLabelledWithTheirAmounts) {
    auto* view = Engine::GameObject::Create("ReturnGiftPopupView")->AddComponent<ReturnGiftPopupView>();
    std::vector<ReturnGiftPopupViewLayout*> layouts;
    // The layouts are added in the order 2, 3, 4, which is why index 1 is the three-slot one in
    // the checks below.
    for (int32_t slots : {2, 3, 4}) {
        Engine::GameObject* holder = Engine::GameObject::Create("Layout");
        holder->Transform()->SetParent(view->Transform(), false);
        auto* layout = holder->AddComponent<ReturnGiftPopupViewLayout>();
        for (int32_t i = 0; i < slots; ++i) {
            Engine::GameObject* slot = Engine::GameObject::Create("Slot");
            slot->Transform()->SetParent(holder->Transform(), false);
            // The order of the slots matters: the reward at index i is expected under the slot at
            // index i.
            layout->items.emplace_back(slot->Transform());
        }
        view->layouts.emplace_back(layout);
        layouts.push_back(layout);
    }
    auto containers = std::make_shared<Containers>();
    // The view needs its container factory before SetRewards, since it builds the containers
    // during that call.
    view->SetServices({containers, std::make_shared<Events::Currency::ScreenTesting::PlainLocale>()});
    const Rewards::RewardList rewards{std::make_shared<Cards::Testing::PlainReward>(RewardType::Feathers, 5),
                                      std::make_shared<Cards::Testing::PlainReward>(RewardType::HardCurrency, 12),
                                      std::make_shared<Cards::Testing::PlainReward>(RewardType::Feathers, 300)};
    view->SetRewards(rewards);
    // Exactly one layout may be active; the other two must be switched off, or their empty slots
    // would show beside the filled ones.
    EXPECT_FALSE(layouts[0]->GameObject()->ActiveSelf());
    EXPECT_TRUE(layouts[1]->GameObject()->ActiveSelf());
    EXPECT_FALSE(layouts[2]->GameObject()->ActiveSelf());
    ASSERT_EQ(containers->made.size(), 3u);
    // The label is an "x" followed by the amount, whatever the reward type: 12 of hard currency
    // reads "x12" just as 5 feathers read "x5".
    const std::vector<std::string> labels{"x5", "x12", "x300"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(containers->made[i]->label, labels[i]);
        EXPECT_EQ(containers->made[i]->object->Transform()->Parent(), layouts[1]->items[i].Get());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Progression::ReturnGift
