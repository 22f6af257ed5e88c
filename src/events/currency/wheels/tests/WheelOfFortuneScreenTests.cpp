/*
 * Tests the wheel screen's presenter from opening to closing against recording fakes. The
 * presenter drives a fake view, which keeps the last labels, slots and button states, while a real
 * wheel controller and a real bonus reward controller supply the slots and the day's spin count.
 * Both controllers share one random source, whose scripted draws decide where a spin lands. A test
 * first calls Open, then sets the script, raises the spin count and spins. The fakes finish their
 * tasks at once, so results can be checked right after each call without running the engine loop.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/persistence/IBoolRepository.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "events/currency/tests/CurrencyScreenTestFakes.h"
#include "events/currency/wheels/WheelOfFortuneController.h"
#include "events/currency/wheels/WheelOfFortuneScreen.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/controller/GameDataProvider.h"
#include "player/document/TutorialSections.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/tasks/Cancellation.h"
#include "saga/catalogue/BonusRewardController.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Events::Currency::Wheels {
namespace {

using ScreenTesting::FakeRewardSource;

// Stands in for the wheel's view and records what the presenter tells it. The show, close,
// highlight and spin calls return finished tasks, so no animation holds the presenter up. The
// button flags start true and the highlight starts at -1, meaning no slot.
class WheelOfFortuneScreenTestsView final : public IWheelOfFortuneView {
public:
    Runtime::Task<bool> ShowAsync() override {
        ++shows;
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closes;
        return Runtime::CompletedTask();
    }
    std::shared_ptr<UI::UIInteractionLayer> Layer() override { return nullptr; }
    void SetCloseButtonCallback(ClickHandler handler) override { close = std::move(handler); }
    void SetInfoButtonCallback(ClickHandler handler) override { info = std::move(handler); }
    void SetBackButtonActive(bool active) override { backShown = active; }
    void SetInfoButtonActive(bool active) override { infoShown = active; }
    void SetSpinsLeftLabel(const std::string& text) override { spinsLeft = text; }
    void SetJackpotChanceLabel(const std::string& text) override { jackpotChance = text; }
    void SetRewards(const std::vector<RewardWithTier>& rewards) override { shown = rewards; }
    // Replaces one slot of the wheel last given to SetRewards. The checked access throws if no
    // wheel was set or the index lies outside it, so a wrong index fails the test instead of
    // writing out of bounds.
    void SetReward(const RewardWithTier& reward, int32_t index) override {
        shown.at(static_cast<size_t>(index)) = reward;
        resetIndices.push_back(index);
    }
    void PlayJackpotEffect() override { ++jackpotEffects; }
    Runtime::Task<void> HighlightReward(int32_t index, Runtime::CancellationToken) override {
        highlighted = index;
        // Samples the buttons in the middle of a spin, because by its end they are shown again and
        // the final flags alone would not reveal that they were hidden. One visible button is
        // enough to make this true.
        buttonsDuringSpin = backShown || infoShown;
        return Runtime::CompletedTask();
    }
    void ResetRewardHighlight() override { highlighted = -1; }
    Runtime::Task<void> SpinAsync(int32_t index, Runtime::CancellationToken) override {
        spunOnto.push_back(index);
        return Runtime::CompletedTask();
    }
    void PauseSpin(bool) override {}

    int shows = 0;
    int closes = 0;
    int jackpotEffects = 0;
    ClickHandler close;
    ClickHandler info;
    bool backShown = true;
    bool infoShown = true;
    bool buttonsDuringSpin = true;
    std::string spinsLeft;
    std::string jackpotChance;
    std::vector<RewardWithTier> shown;
    std::vector<int32_t> resetIndices;
    std::vector<int32_t> spunOnto;
    int32_t highlighted = -1;
};

// Returns scripted integers first, in order, then falls back to a generator with a fixed seed, so
// that unscripted draws don't depend on the time or the machine's entropy.
class WheelOfFortuneScreenTestsRandom final : public Commons::Stagebind::IRandom {
public:
    std::deque<int32_t> script;
    std::mt19937 generator{3};
    int32_t Range(int32_t min, int32_t max) override {
        // A scripted value is returned as it stands, without a check against min and max, so a
        // test must know which draw comes next and what range it has.
        if (!script.empty()) {
            const int32_t next = script.front();
            script.pop_front();
            return next;
        }
        // The upper bound is exclusive, so Range(0, 10) gives 0 to 9. An empty range returns min,
        // since the distribution requires its lower bound not to exceed its upper one.
        return max <= min ? min : std::uniform_int_distribution<int32_t>(min, max - 1)(generator);
    }
    // Leaves the script alone, so float draws cannot shift the scripted integers.
    float Range(float min, float) override { return min; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Hands the wheel controller the same recording factory that the presenter gets, so both create
// their rewards in one place.
class WheelOfFortuneScreenTestsFactories final : public Rewards::IRewardFactoryProvider {
public:
    explicit WheelOfFortuneScreenTestsFactories(std::shared_ptr<Rewards::IRewardFactory> factory)
        : factory(std::move(factory)) {}
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return factory; }
    std::shared_ptr<Rewards::IRewardFactory> factory;
};

class WheelOfFortuneScreenTestsFlag final : public Commons::Repositories::IBoolRepository {
public:
    bool Get() override { return value; }
    void Set(bool set) override { value = set; }
    bool value = false;
};

// Exposes the saved bonus data as a public pointer, which lets Open write the day's spin count
// straight into the object the bonus controller reads.
class WheelOfFortuneScreenTestsBonusData final
    : public Commons::Persistence::IPersistentDataProvider<Player::BonusRewardData> {
public:
    std::shared_ptr<Player::BonusRewardData> data = std::make_shared<Player::BonusRewardData>();
    std::shared_ptr<Player::BonusRewardData> Value() const override { return data; }
};

class WheelOfFortuneScreenTestsInfo final : public Social::IInfoPopupLauncher {
public:
    Runtime::Task<void> Launch(bool isFtue) override {
        launches.push_back(isFtue);
        return Runtime::CompletedTask();
    }
    std::vector<bool> launches;
};

// Wires the presenter to the fakes. The members are initialised in the order they are declared, so
// the factory, random source and saved data must stay above the controllers built from them.
class WheelOfFortuneScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameData->Init(nullptr);
        // The advisor has to exist before the first opening: the seen flag starts false, so that
        // opening brings up the first-time message.
        core->advisor = Engine::GameObject::Create("Advisor")->AddComponent<UI::GUIAdvisorCharacter>();
        presenter = Make();
    }
    // Builds a new presenter over the same fakes, so whatever they stored, such as the seen flag,
    // carries over as it would when the screen is opened again.
    std::shared_ptr<WheelOfFortunePresenter> Make() {
        WheelOfFortunePresenter::Services services;
        services.View = view;
        services.Controller = controller;
        services.BonusRewardController = bonus;
        services.FtueSeenRepository = ftueSeen;
        services.UiCore = core;
        services.Localization = std::make_shared<ScreenTesting::KeyTexts>();
        services.RewardSystem = rewardSystem;
        services.RewardFactory = factory;
        services.InfoPopupLauncher = info;
        return std::make_shared<WheelOfFortunePresenter>(std::move(services));
    }
    // Opens the screen as if spinsUsed spins had already been made today. A failed assertion here
    // ends only this helper, and the calling test goes on.
    void Open(int32_t spinsUsed) {
        bonusData->data->RewardsFoundCount = spinsUsed;
        // Dates the count with the controller's own today, so that it counts as today's and not as
        // that of an earlier day.
        bonusData->data->LastDayRewardWasFound = bonus->Today();
        Runtime::Task<void> shown = presenter->ShowAsync();
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }

    Engine::EngineLoop loop;
    std::shared_ptr<WheelOfFortuneScreenTestsView> view = std::make_shared<WheelOfFortuneScreenTestsView>();
    std::shared_ptr<::Brask::Tezra::Rewards::Testing::FakeRewardFactory> factory =
        ScreenTesting::RecordingRewardFactory();
    std::shared_ptr<WheelOfFortuneScreenTestsRandom> random = std::make_shared<WheelOfFortuneScreenTestsRandom>();
    std::shared_ptr<WheelOfFortuneController> controller = std::make_shared<WheelOfFortuneController>(
        std::make_shared<FakeConfigurationDataProvider<WheelOfFortuneConfiguration>>(),
        std::make_shared<WheelOfFortuneScreenTestsFactories>(factory), random);
    std::shared_ptr<Player::GameDataProvider> gameData = std::make_shared<Player::GameDataProvider>(nullptr);
    std::shared_ptr<WheelOfFortuneScreenTestsBonusData> bonusData =
        std::make_shared<WheelOfFortuneScreenTestsBonusData>();
    std::shared_ptr<Saga::BonusRewardController> bonus = std::make_shared<Saga::BonusRewardController>(
        gameData, bonusData, std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(), random);
    std::shared_ptr<WheelOfFortuneScreenTestsFlag> ftueSeen = std::make_shared<WheelOfFortuneScreenTestsFlag>();
    std::shared_ptr<UI::Testing::FakeUICore> core = std::make_shared<UI::Testing::FakeUICore>();
    std::shared_ptr<ScreenTesting::RecordingRewardSystem> rewardSystem =
        std::make_shared<ScreenTesting::RecordingRewardSystem>();
    std::shared_ptr<WheelOfFortuneScreenTestsInfo> info = std::make_shared<WheelOfFortuneScreenTestsInfo>();
    std::shared_ptr<WheelOfFortunePresenter> presenter;
};

TEST_F(WheelOfFortuneScreenTest, OpeningShowsANewWheelTheSpinsLeftAndTheJackpotChance) {
    Open(2);  // 3 of the day's 5 left
    EXPECT_EQ(view->shows, 1);
    // The fake texts join a key and its argument with a bar, so the number after it is the value
    // the presenter passed.
    EXPECT_EQ(view->spinsLeft, "WonderWhirl-MainPopup-ButtonSpinsLeft|3");
    EXPECT_EQ(view->jackpotChance, "WonderWhirl-MainPopup-Jackpot|5");
    EXPECT_EQ(view->shown.size(), 10u);
    EXPECT_EQ(presenter->SpinsLeft(), 3);
    EXPECT_TRUE(view->close && view->info);
    presenter->IncreaseSpinCount();
    EXPECT_EQ(presenter->SpinsLeft(), 2);
}

TEST_F(WheelOfFortuneScreenTest, TheFirstTimeMessageShowsOnTheFirstOpeningOnly) {
    Open(0);
    EXPECT_TRUE(ftueSeen->value);
    EXPECT_TRUE(core->advisor->IsOnScreenOrEntering());
    // The first advisor is still on screen, so only a new one can show whether the second opening
    // calls it.
    core->advisor = Engine::GameObject::Create("Advisor")->AddComponent<UI::GUIAdvisorCharacter>();  // a fresh one
    ASSERT_FALSE(core->advisor->IsOnScreenOrEntering());
    presenter = Make();
    Open(0);
    EXPECT_FALSE(core->advisor->IsOnScreenOrEntering()) << "seen before";
}

TEST_F(WheelOfFortuneScreenTest, ASpinWithSpinsLeftHandsOutTheSlotAndRefreshesIt) {
    Open(2);
    // A copy taken before the spin, since the spin replaces one slot and the old rewards are
    // needed for comparison.
    const std::vector<RewardWithTier> before = presenter->Rewards();
    // The jackpot's place is searched for, not assumed; the loop relies on the wheel having one.
    int32_t jackpot = 0;
    while (!before[static_cast<size_t>(jackpot)].IsJackpot) ++jackpot;
    // The ordinary draw of 3 lands on slot 3, unless the jackpot sits there; then slot 0 is
    // expected.
    const int32_t expected = jackpot == 3 ? 0 : 3;
    // Set after Open, so that no draw made while opening can use up these values.
    random->script = {99, 3};  // misses the jackpot; the ordinary draw 3
    // Three spins are used now and two remain, so the screen stays open and refreshes the slot.
    presenter->IncreaseSpinCount();
    Runtime::Task<void> spin = presenter->SpinWheelAsync({});
    ASSERT_TRUE(spin.IsCompletedSuccessfully());

    EXPECT_EQ(view->spunOnto, std::vector<int32_t>{expected});
    EXPECT_FALSE(view->buttonsDuringSpin) << "back and info hidden while the wheel turns";
    EXPECT_TRUE(view->backShown && view->infoShown);
    EXPECT_EQ(view->jackpotEffects, 0);
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const auto& handout = rewardSystem->handouts[0];
    ASSERT_EQ(handout.rewards.size(), 1u);
    EXPECT_EQ(handout.rewards[0], before[static_cast<size_t>(expected)].Reward);
    EXPECT_EQ(handout.source, FakeRewardSource::WheelOfFortune);
    EXPECT_EQ(handout.renderQueue, -1);
    EXPECT_TRUE(handout.registers);

    const std::vector<RewardWithTier>& after = presenter->Rewards();
    for (size_t i = 0; i < after.size(); ++i) {
        if (static_cast<int32_t>(i) == expected) {
            // The refreshed slot holds a different object with the same type, amount and tier,
            // while the other slots keep their very objects.
            EXPECT_NE(after[i].Reward, before[i].Reward) << "a newly created reward";
            EXPECT_EQ(after[i].Reward->RewardType(), before[i].Reward->RewardType());
            EXPECT_EQ(after[i].Reward->Amount(), before[i].Reward->Amount());
            EXPECT_EQ(after[i].Tier, before[i].Tier);
        } else {
            EXPECT_EQ(after[i].Reward, before[i].Reward) << i;
        }
    }
    EXPECT_EQ(view->resetIndices, std::vector<int32_t>{expected});
    EXPECT_EQ(view->shown[static_cast<size_t>(expected)].Reward, after[static_cast<size_t>(expected)].Reward);
    EXPECT_EQ(view->highlighted, -1);
    EXPECT_EQ(view->closes, 0);
}

TEST_F(WheelOfFortuneScreenTest, TheLastSpinOfTheDayClosesTheScreen) {
    // Four of five spins are used, so raising the count below leaves none and the spin ends by
    // closing the screen.
    Open(4);
    Runtime::Task<void> closed = presenter->WaitUntilClosedAsync();
    random->script = {0};  // lands on the jackpot
    presenter->IncreaseSpinCount();
    ASSERT_TRUE(presenter->SpinWheelAsync({}).IsCompletedSuccessfully());
    EXPECT_EQ(view->jackpotEffects, 1);
    EXPECT_TRUE(presenter->Rewards()[static_cast<size_t>(view->spunOnto.at(0))].IsJackpot);
    EXPECT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(view->closes, 1);
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_TRUE(view->resetIndices.empty()) << "no slot recreated";
}

TEST_F(WheelOfFortuneScreenTest, ACancelledSpinHandsNothingOutAndLeavesTheButtonsHidden) {
    Open(2);
    Runtime::CancellationTokenSource source;
    // Cancelled before the spin starts, so the token is already set when the presenter first looks
    // at it.
    source.Cancel();
    Runtime::Task<void> spin = presenter->SpinWheelAsync(source.Token());
    EXPECT_TRUE(spin.IsCanceled());
    EXPECT_TRUE(rewardSystem->handouts.empty());
    EXPECT_FALSE(view->backShown || view->infoShown);
}

TEST_F(WheelOfFortuneScreenTest, TheButtonsOpenTheInfoPopupAndCloseTheScreen) {
    Open(2);
    // Taken before the clicks to show that the info button leaves the wait pending and only the
    // close button completes it.
    Runtime::Task<void> closed = presenter->WaitUntilClosedAsync();
    ASSERT_TRUE(view->info().IsCompletedSuccessfully());
    ASSERT_TRUE(view->info().IsCompletedSuccessfully());
    EXPECT_EQ(info->launches, (std::vector<bool>{false, false})) << "never as a first-time showing";
    EXPECT_FALSE(closed.IsCompleted());
    ASSERT_TRUE(view->close().IsCompletedSuccessfully());
    EXPECT_EQ(view->closes, 1);
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Brask::Tezra::Events::Currency::Wheels
