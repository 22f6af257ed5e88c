// The star-rank upgrade popup over a recording view: what it shows for each kind of reward, the
// first tap, the handout, the clan milestone, the star bar and the gamepad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/ports/social/ClanHubMessages.h"
#include "saga/screens/StarRankUpgradePopup.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Saga {
namespace {

using StarRankUpgradePopupTestsType = Rewards::RewardModels::RewardType;
using StartScreen::OutInput;

// Runs StarRankUpgradePresenter without real UI: the view, reward system and clan are fakes that
// record calls, and the star bar is a fake component. Open builds the presenter and calls Init for
// a rank; a tap, a gamepad event or a gacha button then starts collection, and engine frames move
// it on. The fake reward system keeps the popup's callbacks, so the test decides when a handout
// shows its reward and when it completes. The services read the fixture's fields when called, so
// reward, modulus and star bar must be set before Open. The gamepad popup stack is static and is
// reset around each test.
struct PlainReward final : Rewards::IReward {
    PlainReward(StarRankUpgradePopupTestsType rewardType, int32_t rewardAmount)
        : type(rewardType), amount(rewardAmount) {}
    StarRankUpgradePopupTestsType RewardType() const override { return type; }
    int32_t Amount() const override { return amount; }
    std::string RewardName() const override { return ""; }
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return ""; }
    Rewards::RewardData ToDictionary() const override { return {}; }
    StarRankUpgradePopupTestsType type;
    int32_t amount;
};

struct FakeRewardSystem final : Rewards::IRewardSystem {
    bool fails = false;
    void RegisterReward(Rewards::RewardPtr, Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Rewards::RewardModels::RewardSource) override {}
    Engine::Routine EndHandoutFlow(Rewards::RewardModels::RewardSource) override { co_return; }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override { co_return; }
    // Ending this routine does not end the handout: the popup is told of that through
    // OnHandoutFlowCompleted, which a test calls itself on the stored callbacks.
    Engine::Routine GiveRewards(Rewards::RewardList rewards, Rewards::RewardModels::RewardSource source,
                                Rewards::RewardCallbackData callbackData, int32_t renderQueue,
                                Rewards::RewardSourceInfoPtr, bool shouldRegister) override {
        given.push_back({rewards, source, renderQueue, shouldRegister});
        callbacks = std::move(callbackData);
        // Thrown after the call has been recorded, so a failed handout still counts as one attempt
        // in given.
        if (fails) throw Runtime::NotSupportedException("no handout");
        co_return;
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, Rewards::RewardModels::RewardSource,
                                         Rewards::RewardCallbackData, int32_t, Rewards::RewardSourceInfoPtr,
                                         bool) override {
        co_return;
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        co_return;
    }
    Engine::Routine ClaimUnclaimedRewards() override { co_return; }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override { co_return; }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { co_return; }
    Engine::Routine CreateFreeGatchaReward() override { co_return; }
    Rewards::RewardList GetQueuedRewards(Rewards::RewardModels::RewardType) override { return {}; }

    // One entry per GiveRewards call, holding the arguments that the tests compare.
    struct Given {
        Rewards::RewardList rewards;
        Rewards::RewardModels::RewardSource source;
        int32_t renderQueue;
        bool registered;
    };
    std::vector<Given> given;
    Rewards::RewardCallbackData callbacks;
};

struct FakeClan final : Social::IClanHubMilestones {
    void PostStarRankMilestone(int32_t rank) override { posted.push_back(rank); }
    std::vector<int32_t> posted;
};

// An empty behaviour that gives the presenter a component to run its coroutines on and a game
// object to use for input.
class Host : public KXBehaviour {};

struct StarRankUpgradePopupTestsRecordingView final : IStarRankUpgradePopupView {
    // On failure it returns before storing anything, so gachaTemplate stays at -1 and gachaTap
    // stays empty. After a success the test can press the button by calling gachaTap.
    bool SpawnGachaButton(int32_t index, std::function<std::shared_ptr<UI::UIOperation>()> tap) override {
        if (!gachaButtonMade) return false;
        gachaTemplate = index;
        gachaTap = std::move(tap);
        return true;
    }
    void SpawnRewardArt(const Rewards::RewardPtr&) override { ++rewardArt; }
    void SetRewardAmount(const std::string& text) override { amount = text; }
    void ShowCheeringBird() override { ++cheeringBird; }
    void SetTapLabel(const std::string& text) override { tapLabel = text; }
    void SetOkButtonActive(bool active) override { okActive = active; }
    void SetOkButtonEnabled(bool enabled) override { okEnabled = enabled; }
    void SetRewardGlowActive(bool active) override { glowActive = active; }
    void SetRewardContainerActive(bool active) override { rewardContainer = active; }
    void SetBirdContainerActive(bool active) override { birdContainer = active; }
    // Counts the close and returns a finished task, so no tween time has to be allowed for in the
    // frame counts.
    Runtime::Task<void> CloseAfterTween() override {
        ++closes;
        return Runtime::CompletedTask();
    }
    Engine::Behaviour* RoutineHost() override { return host; }
    Engine::GameObject* InputObject() override { return host->GameObject(); }
    std::shared_ptr<UI::UIInteractionLayer> Layer() override { return layer; }
    std::shared_ptr<UI::UICoordinator> Coordinator() override { return coordinator; }

    Host* host = Engine::GameObject::Create("StarRankPopup")->AddComponent<Host>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("GUIStarRankUpgradePopup");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    bool gachaButtonMade = true;
    // -1 means that no gacha button was made. The table of reward types uses the same value for
    // the rewards that should show art.
    int32_t gachaTemplate = -1;
    std::function<std::shared_ptr<UI::UIOperation>()> gachaTap;
    int rewardArt = 0;
    int cheeringBird = 0;
    int closes = 0;
    // The starting text differs from the empty string, so a gacha case that expects "" passes only
    // if the popup really set it.
    std::string amount = "unset";
    std::string tapLabel;
    // The OK button and glow start out on and the two containers off, so a test that expects the
    // opposite needs a call from the popup.
    bool okActive = true;
    bool okEnabled = true;
    bool glowActive = true;
    bool rewardContainer = false;
    bool birdContainer = false;
};

class StarRankUpgradePopupTests : public ::testing::Test {
protected:
    StarRankUpgradePopupTests() {
        OutInput::ResetForTests();
        services.Events = events;
        services.RewardSystem = rewardSystem;
        services.Clan = clan;
        // This callback and the next two capture the fixture and read the field at the time of the
        // call, so replacing modulus, reward or starBar in a test takes effect at the next Open.
        services.HubMessageStarRankModulus = [this] { return modulus; };
        // The rank is ignored: the test chooses the reward directly, and a null one stands for a
        // rank without a reward.
        services.RewardForRank = [this](int32_t) { return reward; };
        services.StarBar = [this] { return starBar; };
        services.ResetStarsGained = [this] { ++starsReset; };
        events->RegisterHandler<GUIStarRankUpgradeRewardSpawnEventArgs>(
            [this](const GUIStarRankUpgradeRewardSpawnEventArgs& e) { spawned.push_back(e.Reward); });
        starBar = Engine::GameObject::Create("StarBar")->AddComponent<Profile::Testing::FakeInfoBar>();
    }
    ~StarRankUpgradePopupTests() override { OutInput::ResetForTests(); }

    // The caller owns the presenter. Tests can therefore destroy it with or without a TearDown
    // first and check what is let go in either case.
    std::unique_ptr<StarRankUpgradePresenter> Open(int32_t rank) {
        auto presenter = std::make_unique<StarRankUpgradePresenter>(view, services);
        presenter->Init(rank);
        return presenter;
    }

    // Declared before the other members, so the loop is constructed before the view creates its
    // host object and destroyed after the view is gone.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeRewardSystem> rewardSystem = std::make_shared<FakeRewardSystem>();
    std::shared_ptr<FakeClan> clan = std::make_shared<FakeClan>();
    StarRankUpgradeServices services;
    StarRankUpgradePopupTestsRecordingView view;
    Rewards::RewardPtr reward;
    Profile::IInfoBarView* starBar = nullptr;
    int32_t modulus = 5;
    int starsReset = 0;
    std::vector<Rewards::RewardPtr> spawned;
};

TEST_F(StarRankUpgradePopupTests, NoRewardShowsTheCheeringBirdAndClosesOnTheFirstTap) {
    auto presenter = Open(3);
    EXPECT_EQ(view.cheeringBird, 1);
    EXPECT_EQ(view.tapLabel, "Hint-Tap-To-Cose");
    EXPECT_FALSE(view.rewardContainer);
    EXPECT_TRUE(view.birdContainer);
    EXPECT_TRUE(starBar->HasDependency(presenter.get())) << "the star bar stays while the popup is open";
    // One frame takes the popup to the point where it waits for a tap, which is where the gained
    // stars are reset.
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(starsReset, 1) << "the stars gained are 0 once the popup waits for the tap";
    // Time alone must not close the popup: half a second passes without a tap and closes stays at
    // 0.
    loop.RunFrames(5, 0.1);
    EXPECT_EQ(view.closes, 0);

    presenter->UserHasTouchedScreen();
    // The button is disabled in the same call as the tap, with no frame in between, while the
    // close itself comes in the frames below.
    EXPECT_FALSE(view.okEnabled);
    loop.RunFrames(3, 0.1);
    EXPECT_EQ(view.closes, 1);
    EXPECT_TRUE(rewardSystem->given.empty()) << "nothing to hand out";
    presenter->TearDown();
    EXPECT_FALSE(starBar->HasDependency(presenter.get()));
}

// The three gacha types with a template map to button indices 0, 1 and 2. CustomGacha is a gacha
// too but has no template, so like HardCurrency it shows art, the amount and the OK button.
TEST_F(StarRankUpgradePopupTests, GachaRewardsWithATemplateShowItsButtonAndOthersShowArtAndOk) {
    struct Case {
        StarRankUpgradePopupTestsType type;
        int32_t gachaTemplate;
    };
    const std::vector<Case> cases{{StarRankUpgradePopupTestsType::FreeGacha, 0},
                                  {StarRankUpgradePopupTestsType::PremiumGacha, 1},
                                  {StarRankUpgradePopupTestsType::LegendaryGacha, 2},
                                  {StarRankUpgradePopupTestsType::CustomGacha, -1},
                                  {StarRankUpgradePopupTestsType::HardCurrency, -1}};
    for (const Case& c : cases) {
        // A new view brings back the starting values and has its own host and layer. The previous
        // presenter was local to the last pass and is already gone when its view is replaced.
        view = StarRankUpgradePopupTestsRecordingView{};
        spawned.clear();
        reward = std::make_shared<PlainReward>(c.type, 25);
        auto presenter = Open(1);
        const bool gacha = c.gachaTemplate >= 0;
        EXPECT_EQ(view.gachaTemplate, c.gachaTemplate) << static_cast<int>(c.type);
        EXPECT_EQ(view.okActive, !gacha) << static_cast<int>(c.type);
        EXPECT_EQ(view.glowActive, !gacha);
        EXPECT_EQ(view.rewardArt, gacha ? 0 : 1);
        // The amount 25 reads "x 25" beside the art; with a gacha button the text is cleared
        // instead.
        EXPECT_EQ(view.amount, gacha ? "" : "x 25");
        // The spawn event is sent only when reward art is shown, so the gacha cases must leave the
        // list empty.
        EXPECT_EQ(spawned.size(), gacha ? 0u : 1u);
        EXPECT_EQ(view.tapLabel, "Collect-Reward");
        EXPECT_TRUE(view.rewardContainer);
        EXPECT_FALSE(view.birdContainer);
    }
}

// PremiumGacha has a template, but here making its button fails. The popup must fall back to the
// same display as a reward without a template, or the player would have nothing to press.
TEST_F(StarRankUpgradePopupTests, AGachaWhoseButtonCannotBeMadeShowsArtAndOkAndStillCloses) {
    view.gachaButtonMade = false;
    reward = std::make_shared<PlainReward>(StarRankUpgradePopupTestsType::PremiumGacha, 1);
    auto presenter = Open(2);
    EXPECT_TRUE(view.okActive) << "without a gacha button the OK button is the way out";
    EXPECT_TRUE(view.glowActive);
    EXPECT_EQ(view.rewardArt, 1);
    EXPECT_EQ(view.amount, "x 1");
    EXPECT_EQ(spawned.size(), 1u);
    presenter->UserHasTouchedScreen();
    loop.RunFrames(3, 0.1);
    // A fatal check, because the stored callbacks are filled in by GiveRewards and are called on
    // the next line.
    ASSERT_EQ(rewardSystem->given.size(), 1u);
    rewardSystem->callbacks.OnHandoutFlowCompleted();
    loop.RunFrames(2, 0.1);
    EXPECT_EQ(view.closes, 1);
}

TEST_F(StarRankUpgradePopupTests, TheGachaButtonCollectsAndThePopupClosesOnlyAfterTheHandout) {
    reward = std::make_shared<PlainReward>(StarRankUpgradePopupTestsType::FreeGacha, 1);
    auto presenter = Open(2);
    ASSERT_TRUE(view.gachaTap);
    view.gachaTap();
    // The second press comes before any frame has run, so the popup must already remember the
    // first one.
    view.gachaTap();
    loop.RunFrames(3, 0.1);
    ASSERT_EQ(rewardSystem->given.size(), 1u) << "only the first tap counts";
    EXPECT_EQ(rewardSystem->given[0].rewards, Rewards::RewardList{reward});
    EXPECT_EQ(rewardSystem->given[0].source, Rewards::RewardModels::RewardSource::StarRankUpgrade);
    EXPECT_EQ(rewardSystem->given[0].renderQueue, 4400);
    EXPECT_TRUE(rewardSystem->given[0].registered);
    EXPECT_FALSE(view.layer->CurrentOperation->HasFinished())
        << "the popup's layer waits while the reward is collected";

    // When the handout starts to show reward 0, the popup hides its own container and tap text,
    // yet stays open.
    rewardSystem->callbacks.OnVisualizeRewardIndex(0);
    EXPECT_FALSE(view.rewardContainer);
    EXPECT_EQ(view.tapLabel, "");
    // The GiveRewards routine has long ended by now, so a popup that waited for that routine alone
    // would already have closed.
    loop.RunFrames(5, 0.1);
    EXPECT_EQ(view.closes, 0) << "the handout flow is still running";
    rewardSystem->callbacks.OnHandoutFlowCompleted();
    loop.RunFrames(2, 0.1);
    EXPECT_EQ(view.closes, 1);
}

// A reward whose handout fails still closes the popup, so that the star count goes on.
TEST_F(StarRankUpgradePopupTests, AFailedHandoutIsLoggedAndThePopupStillCloses) {
    reward = std::make_shared<PlainReward>(StarRankUpgradePopupTestsType::Feathers, 100);
    // Makes GiveRewards throw, so no completion callback will come; the popup must get to its
    // close without one.
    rewardSystem->fails = true;
    auto presenter = Open(3);
    ::TestSupport::ExpectLoggedErrors logged("could not be handed out");
    presenter->UserHasTouchedScreen();
    loop.RunFrames(4, 0.1);
    EXPECT_EQ(rewardSystem->given.size(), 1u);
    EXPECT_EQ(logged.Count(), 1u);
    EXPECT_EQ(view.closes, 1);
    // The layer's operation has to finish even after a failure; left unfinished, it would keep the
    // popup's layer waiting.
    EXPECT_TRUE(view.layer->CurrentOperation->HasFinished());
}

// The player info (and its star bar) may be destroyed while the popup is open: the popup then
// leaves the bar alone when it goes.
TEST_F(StarRankUpgradePopupTests, AStarBarDestroyedWhileOpenIsNotTouchedAgain) {
    // Counts removals in an int outside the component, because the bar is already destroyed when
    // the test reads the count. The call is still forwarded, so the fake's own bookkeeping is
    // kept.
    struct CountingBar final : Profile::Testing::FakeInfoBar {
        int* removals = nullptr;
        void RemoveDependency(UI::DependencyOwner owner, bool animate) override {
            ++*removals;
            FakeInfoBar::RemoveDependency(owner, animate);
        }
    };
    int removals = 0;
    auto* counting = Engine::GameObject::Create("CountedStarBar")->AddComponent<CountingBar>();
    counting->removals = &removals;
    // Replaces the fixture's bar before Open, as the presenter gets its bar through
    // services.StarBar.
    starBar = counting;
    auto presenter = Open(3);
    // Confirms that the popup did register with this bar; without that, a count of 0 at the end
    // would prove nothing.
    ASSERT_TRUE(counting->HasDependency(presenter.get()));
    // Destroys the bar at once and not at the end of the frame, so it is gone before the teardown
    // begins.
    Engine::Object::DestroyImmediate(counting->GameObject());
    presenter->TearDown();
    // Destroying the presenter is a second place where the bar could be released, so both TearDown
    // and the destructor are covered.
    presenter.reset();
    EXPECT_EQ(removals, 0);
}

// A milestone is posted when the rank is a multiple of the modulus: 10 with 5 leaves 0 and posts,
// 7 with 5 leaves 2 and does not. A modulus of -1 divides 7 evenly and so posts. A modulus of 0
// has no remainder to take and posts for rank 0 only.
TEST_F(StarRankUpgradePopupTests, TheClanMilestoneFollowsTheModulus) {
    struct Case {
        int32_t modulus;
        int32_t rank;
        bool posted;
    };
    const std::vector<Case> cases{{5, 5, true},  {5, 10, true}, {5, 7, false}, {-1, 7, true},
                                  {0, 7, false}, {0, 0, true},  {1, 3, true}};
    for (const Case& c : cases) {
        clan->posted.clear();
        modulus = c.modulus;
        auto presenter = Open(c.rank);
        EXPECT_EQ(clan->posted, c.posted ? std::vector<int32_t>{c.rank} : std::vector<int32_t>{})
            << c.modulus << " " << c.rank;
    }
}

TEST_F(StarRankUpgradePopupTests, TheGamepadTapsOnlyWhileThePopupIsOnTopAndItsEntryGoesWithIt) {
    auto presenter = Open(3);
    // Init has put the popup's own entry on the static stack. Pushing another object above it
    // means the popup is no longer on top.
    ASSERT_EQ(OutInput::PopUpStack.size(), 1u);
    Engine::GameObject* above = Engine::GameObject::Create("Above");
    OutInput::PopUpStack.emplace_back(above);
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressA));
    // This is the right button, but the popup is covered, so the press is ignored. After the pop
    // below, press B is ignored although the popup is on top, and press A counts.
    EXPECT_FALSE(presenter->UserTapped());
    OutInput::PopUpStack.pop_back();
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressB));
    EXPECT_FALSE(presenter->UserTapped());
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressA));
    EXPECT_TRUE(presenter->UserTapped());

    // Destroyed without TearDown on purpose: the destructor alone must remove the stack entry and
    // release the star bar.
    presenter.reset();
    EXPECT_TRUE(OutInput::PopUpStack.empty());
    EXPECT_FALSE(starBar->IsShown()) << "a popup destroyed before its teardown lets the star bar go";
}

}  // namespace
}  // namespace Brask::Tezra::Saga
